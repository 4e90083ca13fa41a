#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/UI_Config.h"
#include "profile/UserData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

engine::AdService& Ads() {
    return engine::AdService::Current();
}

// The pause between a paying video's last event and the grant.
constexpr float kAwardDelay = 0.5f;
// Below this the delayed creation has fired and waits to be armed again.
constexpr float kReloadFired = -11.0f;

} // namespace

void GameAdvert::StartRewardQueue() {
    for (engine::AdHandle h : reward_List)
        Ads().Destroy(h);
    reward_List.clear();
    isRewardLoading = false;
    rewardNum = 0;
    rewardLoodNum = 0;
    rewardLoadTime = 10;
    AddReward_List();
}

engine::AdHandle GameAdvert::CreateAndLoadRewardedAd(const std::string& adUnitId) {
    engine::AdEvents events;
    events.loaded = [this] { HandleOnReward_Loaded(); };
    events.failedToLoad = [this](const engine::AdError& e) { HandleOnReward_FailLoad(e); };
    events.opening = [this] { HandleOnReward_Opened(); };
    events.closed = [this] { HandleOnReward_Closed(); };
    events.failedToShow = [this](const engine::AdError& e) { HandleOnReward_FailShow(e); };
    events.earnedReward = [this] { HandleOnReward_EarnedReward(); };
    engine::AdHandle ad = Ads().CreateRewarded(adUnitId, std::move(events));
    Ads().Load(ad);
    return ad;
}

// Video A is appended at rewardNum 0; once it loads, rewardNum is 1 and B is appended. When A
// closes after B has loaded, the list closes up to B, B with rewardNum 1, so C overwrites place 1
// and B stays at place 0.
void GameAdvert::AddReward_List() {
    engine::AdHandle ad = CreateAndLoadRewardedAd(advert_And_3());
    if (rewardNum >= 0 && rewardNum < static_cast<int>(reward_List.size())) {
        engine::AdHandle old = std::exchange(reward_List[static_cast<size_t>(rewardNum)], ad);
        // The overwritten video is given up; after the queue closed up it may still stand at
        // another place, and then it stays.
        if (std::find(reward_List.begin(), reward_List.end(), old) == reward_List.end()) Ads().Destroy(old);
    } else {
        reward_List.push_back(ad);
    }
    isRewardLoading = false;
}

void GameAdvert::HandleOnReward_Loaded() {
    rewardNum = std::min(rewardNum + 1, rewardSum);
    rewardLoodNum = 0;
    OnLoad_Reward();
}

void GameAdvert::OnLoad_Reward() {
    if (rewardNum >= rewardSum) return;
    if (reward_List.size() > 1 && !reward_List[0]) {
        // The last place keeps its video too, until place rewardNum is overwritten.
        for (size_t i = 0; i + 1 < reward_List.size(); ++i)
            reward_List[i] = reward_List[i + 1];
    }
    if (isRewardLoading) return;
    isRewardLoading = true;
    // The wait is 1 second after a load, then 2, 4 and 8 after one, two and three failures in a
    // row, up to the cap.
    rewardLoadTime = std::ldexp(1.0f, std::min(tuning.AD_FailLoadMax, rewardLoodNum));
}

void GameAdvert::OnUpdate_IsLoadReward(float dt) {
    if (!isRewardLoading || rewardLoadTime < -10) return;
    rewardLoadTime -= dt;
    if (rewardLoadTime <= 0) {
        rewardLoadTime = kReloadFired;
        AddReward_List();
    }
}

void GameAdvert::HandleOnReward_FailLoad(const engine::AdError&) {
    ++rewardLoodNum;
    OnLoad_Reward();
}

bool GameAdvert::IsLookAD() const {
    return !reward_List.empty() && reward_List[0] && Ads().IsLoaded(reward_List[0]);
}

void GameAdvert::ShowRequestRewardBasedVideo(const std::string& name, std::function<void()> _action) {
    if (isRewardPending) return;
    if (!IsLookAD()) {
        // Nothing to show: a pending creation fires at the next fixed step instead.
        rewardLoadTime = 0;
        return;
    }
    isLookAD = true;
    lookTime = tuning.AD_ADTimeInterval;
    StatisticData::OnStatistic_RewardAd_Show(name);
    isRewardClose = false;
    isRewardShow = false;
    action = std::move(_action);
    awardName = name;
    isRewardPending = true;
    Ads().Show(reward_List[0]);
}

void GameAdvert::HandleOnReward_Opened() {
    UI_Config::IsPauseSound_True();
}

void GameAdvert::HandleOnReward_EarnedReward() {
    UI_Config::IsPauseSound_False();
    isRewardShow = true;
    OnGetAward();
}

void GameAdvert::TakeFrontVideo() {
    if (!reward_List.empty()) {
        Ads().Destroy(reward_List[0]);
        // The place is emptied, not removed: OnLoad_Reward recognises the empty handle and moves
        // the next video up.
        reward_List[0] = {};
    }
    rewardNum = std::max(rewardNum - 1, 0);
}

void GameAdvert::HandleOnReward_Closed() {
    UI_Config::IsPauseSound_False();
    TakeFrontVideo();
    OnLoad_Reward();
    isRewardClose = true;
    // Closed before it paid: the request is over.
    if (!isRewardShow) isRewardPending = false;
    OnGetAward();
}

void GameAdvert::HandleOnReward_FailShow(const engine::AdError&) {
    StatisticData::OnStatistic_RewardAd_FailShow(awardName);
    isRewardPending = false;
    TakeFrontVideo();
    ++rewardLoodNum;
    OnLoad_Reward();
}

void GameAdvert::OnGetAward() {
    if (!isRewardClose || !isRewardShow) return;
    // The grant of this request, whatever is asked for meanwhile.
    StartCoroutine(IOnGetAward(std::exchange(action, nullptr), awardName));
}

engine::Task GameAdvert::IOnGetAward(std::function<void()> grant, std::string name) {
    co_await engine::WaitForSeconds{kAwardDelay};
    IsShowInterstitial(tuning.AD_ShowAD, "");
    UserData::AddDayLookADSum(name);
    StatisticData::OnStatistic_RewardAd_PlayComplete(name);
    // Over before the grant runs, so the grant may ask for the next video.
    isRewardPending = false;
    if (grant) grant();
}
