#pragma once

#include "core/StaticData.h"
#include "engine/scene/Component.h"
#include "engine/services/AdService.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The advertising controller: one banner at the bottom, two interstitial slots shown by the
// game's own weighted counters (the out-of-play one through slot 1, the in-play one through
// slot 2) under a shared cool-down, and a small queue of rewarded videos loaded in advance.
// Everything runs on the main thread; the ad service hands its events over at the frame's ad
// point.
class GameAdvert : public engine::Component {
public:
    static inline GameAdvert* instance = nullptr;

    // The ad unit ids, from the settings file: banner, slot 1, rewarded, slot 2 on Android, and
    // the same four roles on iOS (not read here).
    static std::string advert_And_1();
    static std::string advert_And_2();
    static std::string advert_And_3();
    static std::string advert_And_4();
    static std::string advert_IOS_1();
    static std::string advert_IOS_2();
    static std::string advert_IOS_3();
    static std::string advert_IOS_4();

    // The tuning values the scheduler reads, copied from the tuning table; a test or an
    // experiment may replace them before the counters are fed.
    struct Tuning {
        int startRecord_AD_Level = StaticData::startRecord_AD_Level;
        std::array<int, 2> AdLevels = StaticData::AdLevels;
        std::array<int, 3> AdLevelsShowOdds = StaticData::AdLevelsShowOdds;
        float AD_ShowInterstitial = StaticData::AD_ShowInterstitial;
        float AD_IntersCoolTime = StaticData::AD_IntersCoolTime;
        int AD_FailLoadMax = StaticData::AD_FailLoadMax;
        float AD_ADTimeInterval = StaticData::AD_ADTimeInterval;
        float AD_LoginVar = StaticData::AD_LoginVar;
        float AD_ShowAD = StaticData::AD_ShowAD;
    };
    Tuning tuning;

    engine::AdHandle bannerView;
    engine::AdHandle interstitial;
    int intersLoodNum = 0;
    engine::AdHandle interstitial_2;
    int intersLoodNum_2 = 0;
    float intersCoolTime = 0;
    bool isIntersCool = false;
    std::vector<engine::AdHandle> reward_List;
    bool isRewardClose = false;
    bool isRewardShow = false;
    int rewardSum = 2;
    int rewardNum = 0;
    int rewardLoodNum = 0;
    float rewardLoadTime = 0;
    bool isRewardLoading = false;
    std::string awardName;
    float advertVar = 0;
    float advertOdds = 0;
    float advertVar_2 = 0;
    float advertOdds_2 = 0;
    bool isLookAD = false;
    float lookTime = 10;
    std::function<void()> action;

    const char* TypeName() const override { return "GameAdvert"; }
    ~GameAdvert() override;

    // Runs once, when the ad service has finished initialising.
    void OnStart();
    void RequestBanner();
    void DestroyAllBanner();
    void DestroyBanner() {}
    // Feeds the out-of-play counter with `var`; `name` labels the moment in reports.
    void IsShowInterstitial(float var, const std::string& name);
    void IsShowInterstitial_2(float var);
    // Feeds the in-play counter with `var`, only while a level is being played.
    void IsShowInterstitial_3(float var, const std::string& name);
    void IsShowInterstitial_4(float var, const std::string& name);
    void ShowInterstitial(const std::string& name);
    void ShowInterstitial_2(const std::string& name);
    void OnInit_AdvertVar_2();
    void RequestInterstitial();
    void RequestInterstitial_2();
    // The tracking prompt and the video hold switches of the other platform: nothing to do here.
    void ATT() {}
    void IsLookAD_True() {}
    void IsLookAD_False() {}

    // The one entry for rewarded videos: `_action` runs once the player has earned the reward
    // and closed the video; with nothing loaded the request is dropped and `_action` never runs.
    // One request is pending at a time: while one is, another does nothing.
    void ShowRequestRewardBasedVideo(const std::string& name, std::function<void()> _action);
    // From the show of a video until its reward has been handed over, or the video ended
    // without one.
    bool IsRewardPending() const { return isRewardPending; }
    bool IsLookAD() const;
    engine::AdHandle CreateAndLoadRewardedAd(const std::string& adUnitId);
    void AddReward_List();
    void OnLoad_Reward();
    void OnUpdate_IsLoadReward(float dt);
    void OnGetAward();

    void HandleOnBanner_Loaded() {}
    void HandleOnBanner_FailLoad(const engine::AdError& error);
    void HandleOnBanner_Opened() {}
    void HandleOnBanner_Closed() {}
    void HandleOnInters_Loaded();
    void HandleOnInters_FailLoad(const engine::AdError& error);
    void HandleOnInters_Opened();
    void HandleOnInters_Closed();
    void HandleOnInters_FailShow(const engine::AdError& error);
    void HandleOnInters_Loaded_2();
    void HandleOnInters_FailLoad_2(const engine::AdError& error);
    void HandleOnInters_Opened_2();
    void HandleOnInters_Closed_2();
    void HandleOnInters_FailShow_2(const engine::AdError& error);
    void HandleOnReward_Loaded();
    void HandleOnReward_FailLoad(const engine::AdError& error);
    void HandleOnReward_Opened();
    void HandleOnReward_Closed();
    void HandleOnReward_FailShow(const engine::AdError& error);
    void HandleOnReward_EarnedReward();

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // Which tier the current level is in gives the threshold a counter must reach.
    float CurrentOdds() const;
    // Steps 1-6 shared by both counters; answers whether the slot should try to show.
    bool Feed(float& counter, float& odds, float var);
    // 2^min(AD_FailLoadMax, count) seconds.
    float RetryDelay(int count) const;
    // Whether a slot's ad can show now; reports why not when it cannot.
    bool CanShow(engine::AdHandle slot, const std::string& name) const;
    // Starts the shared cool-down and shows the slot's ad.
    void ShowSlot(engine::AdHandle slot);
    // Destroys a slot's old ad and creates and loads its next one.
    engine::AdHandle ReplaceSlotAd(engine::AdHandle old, const std::string& unitId, engine::AdEvents events);
    // Counts a slot's failure and requests it again after the delay that count gives.
    void RetryLater(int& failures, int slot);
    engine::Task IRequestInterstitial(float delay, int slot);
    engine::Task IOnGetAward(std::function<void()> grant, std::string name);
    void StartRewardQueue();
    void TakeFrontVideo();

    bool isRewardPending = false;
    // Lets the service's initialise callback find out that this object is gone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
