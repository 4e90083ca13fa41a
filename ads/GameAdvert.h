#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

// The advertising controller: schedules the banner, the interstitials and the rewarded videos
// by the game's own weighted counters. Its scheduling is not built yet: every feed is taken,
// nothing is shown and no rewarded video is ever loaded.
class GameAdvert : public engine::Component {
public:
    static inline GameAdvert* instance = nullptr;

    const char* TypeName() const override { return "GameAdvert"; }
    ~GameAdvert() override;

    void RequestBanner();
    void DestroyAllBanner();
    void DestroyBanner();
    // Feeds the out-of-play counter with `var`; `name` labels the moment in reports.
    void IsShowInterstitial(float var, const std::string& name);
    void IsShowInterstitial_2(float var);
    // Feeds the in-play counter with `var`; `name` labels the moment in reports.
    void IsShowInterstitial_3(float var, const std::string& name);
    void IsShowInterstitial_4(float var, const std::string& name);
    void ShowInterstitial(const std::string& name);
    void ShowInterstitial_2(const std::string& name);
    void OnInit_AdvertVar_2();
    // The one entry for rewarded videos: `_action` runs once the player has earned the reward
    // and closed the video; with nothing loaded the request is dropped and `_action` never runs.
    void ShowRequestRewardBasedVideo(const std::string& name, std::function<void()> _action);
    bool IsLookAD() const;

protected:
    void Awake() override { instance = this; }
};
