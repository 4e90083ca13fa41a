#pragma once

#include "engine/scene/Component.h"

#include <string>

// The advertising controller: schedules the banner, the interstitials and the rewarded videos
// by the game's own weighted counters. Its scheduling is not built yet, so every feed is taken
// and nothing is shown.
class GameAdvert : public engine::Component {
public:
    static inline GameAdvert* instance = nullptr;

    const char* TypeName() const override { return "GameAdvert"; }
    ~GameAdvert() override;

    // Feeds the in-play counter with `var`; `name` labels the moment in reports.
    void IsShowInterstitial_3(float var, const std::string& name);

protected:
    void Awake() override { instance = this; }
};
