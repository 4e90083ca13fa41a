/*
 * Builds a snapshot of the advertising state and registers it with the automation driver as a
 * section. AdsSection copies public fields of GameAdvert::instance and asks the ad service for the
 * state of the handles held there. The instance is looked up when the section is built, so
 * registration may come before any GameAdvert exists.
 */
#include "ads/AdsAutomation.h"

#include "ads/GameAdvert.h"
#include "engine/automation/Automation.h"
#include "engine/services/AdNetworkCommands.h"

namespace {

// An empty handle reads "none", while a handle whose ad the service reports as None reads
// "destroyed", so an unfilled slot can be told from a dead one. The return after the switch
// answers for a value outside the listed states.
const char* StateName(engine::AdHandle ad) {
    if (!ad) return "none";
    switch (engine::AdService::Current().State(ad)) {
    case engine::AdState::None:
        return "destroyed";
    case engine::AdState::Created:
        return "created";
    case engine::AdState::Loading:
        return "loading";
    case engine::AdState::Loaded:
        return "loaded";
    case engine::AdState::FailedToLoad:
        return "failed";
    case engine::AdState::Showing:
        return "showing";
    case engine::AdState::Shown:
        return "shown";
    }
    return "none";
}

engine::SnapshotValue Slot(engine::AdHandle ad, int failures) {
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("state", StateName(ad));
    s.Set("failures", failures);
    return s;
}

engine::SnapshotValue Screen() {
    engine::AdScreen s = engine::AdService::Current().screen();
    if (!s) return nullptr;
    engine::SnapshotValue v = engine::SnapshotValue::MakeObject();
    v.Set("format", s.format == engine::AdFormat::Rewarded ? "rewarded" : "interstitial");
    v.Set("countdown", s.countdown);
    v.Set("closable", s.closable);
    v.Set("rewardEarned", s.rewardEarned);
    return v;
}

engine::SnapshotValue AdsSection() {
    GameAdvert* ads = GameAdvert::instance;
    if (!ads) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("advertVar", ads->advertVar);
    s.Set("advertOdds", ads->advertOdds);
    s.Set("advertVar_2", ads->advertVar_2);
    s.Set("advertOdds_2", ads->advertOdds_2);
    s.Set("isIntersCool", ads->isIntersCool);
    s.Set("intersCoolTime", ads->intersCoolTime);
    s.Set("slot1", Slot(ads->interstitial, ads->intersLoodNum));
    s.Set("slot2", Slot(ads->interstitial_2, ads->intersLoodNum_2));
    s.Set("banner", StateName(ads->bannerView));
    engine::SnapshotValue queue = engine::SnapshotValue::MakeArray();
    // Queue order is kept, with place 0 being the video that plays next; a place whose video was
    // taken and not yet refilled reads "none".
    for (engine::AdHandle h : ads->reward_List)
        queue.Push(StateName(h));
    s.Set("rewardQueue", std::move(queue));
    s.Set("rewardNum", ads->rewardNum);
    s.Set("rewardLoodNum", ads->rewardLoodNum);
    s.Set("rewardLoadTime", ads->rewardLoadTime);
    s.Set("isRewardLoading", ads->isRewardLoading);
    s.Set("isLookAD", ads->isLookAD);
    s.Set("lookTime", ads->lookTime);
    s.Set("screen", Screen());
    return s;
}

} // namespace

void RegisterAdsAutomation() {
    engine::AddAdNetworkCommands();
    engine::Automation::AddSection("ads", AdsSection);
}
