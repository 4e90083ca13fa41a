/*
 * Loads the banner and the two interstitials, and decides when an interstitial may interrupt the
 * player. Awake starts the ad service, whose callback runs OnStart to make the first requests.
 * Callers then feed weights into two counters: Feed compares a counter with the threshold for the
 * player's level, CanShow checks the slot and ShowSlot shows its ad. The slots share one
 * cool-down, which FixedUpdate runs down, but keep separate ads, counters and failure counts.
 * Service events close the loop: a closed interstitial is replaced at once, and a failed one is
 * requested again after a growing delay.
 */
#include "ads/GameAdvert.h"

#include "analytics/StatisticData.h"
#include "core/UI_Config.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/services/Settings.h"
#include "engine/time/Time.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"

#include <algorithm>
#include <cmath>

namespace {

engine::AdService& Ads() {
    return engine::AdService::Current();
}

constexpr size_t kErrorHeadChars = 12;

// Reports carry at most the first 12 characters of a load error, cut between code points so a
// message in any script stays valid UTF-8.
std::string Head(const std::string& text) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A UTF-8 continuation byte has the form 10xxxxxx, so a byte of another form begins a new
        // character.
        bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // The thirteenth start finds `chars` at 12 and cuts just before it: thirteen two-byte
        // letters give the first 24 bytes. A text of exactly 12 characters has no such start and
        // comes back whole.
        if (starts && chars++ == kErrorHeadChars) return text.substr(0, i);
    }
    return text;
}

} // namespace

std::string GameAdvert::advert_And_1() {
    return engine::Settings::Get("advert_And_1");
}
std::string GameAdvert::advert_And_2() {
    return engine::Settings::Get("advert_And_2");
}
std::string GameAdvert::advert_And_3() {
    return engine::Settings::Get("advert_And_3");
}
std::string GameAdvert::advert_And_4() {
    return engine::Settings::Get("advert_And_4");
}
std::string GameAdvert::advert_IOS_1() {
    return engine::Settings::Get("advert_IOS_1");
}
std::string GameAdvert::advert_IOS_2() {
    return engine::Settings::Get("advert_IOS_2");
}
std::string GameAdvert::advert_IOS_3() {
    return engine::Settings::Get("advert_IOS_3");
}
std::string GameAdvert::advert_IOS_4() {
    return engine::Settings::Get("advert_IOS_4");
}

GameAdvert::~GameAdvert() {
    // Another instance may have taken the pointer in the meantime, and its entry must stay.
    if (instance == this) instance = nullptr;
}

void GameAdvert::Awake() {
    instance = this;
    advertVar = 0;
    isRewardClose = false;
    isRewardShow = false;
    intersCoolTime = 0;
    isIntersCool = false;
    // The banner's strip is kept from the start, so the screens laid out before the network is
    // ready do not jump up when the banner arrives.
    if (!UserData::IsRemoveADS()) Ads().ReserveBanner();
    // The callback may come after this object is gone. It holds a weak pointer to `life_`, which
    // dies with the object, so `this` is used only while that pointer has not expired.
    std::weak_ptr<int> alive = life_;
    Ads().Initialize([this, alive] {
        if (!alive.expired()) OnStart();
    });
}

void GameAdvert::OnDestroy() {
    // The service would otherwise keep the ads, and their handlers pointing here.
    Ads().Destroy(bannerView);
    Ads().Destroy(interstitial);
    Ads().Destroy(interstitial_2);
    for (engine::AdHandle h : reward_List)
        Ads().Destroy(h);
    // RequestBanner and CanShow read an empty handle as "no ad", so a handle must not outlive the
    // ad it names.
    bannerView = interstitial = interstitial_2 = {};
    reward_List.clear();
    if (instance == this) instance = nullptr;
}

void GameAdvert::OnStart() {
    RequestBanner();
    intersLoodNum = 0;
    RequestInterstitial();
    intersLoodNum_2 = 0;
    RequestInterstitial_2();
    StartRewardQueue();
    IsShowInterstitial(tuning.AD_LoginVar, "Login");
}

// A banner that already exists is shown again instead of being created twice, so repeated calls
// are fine.
void GameAdvert::RequestBanner() {
    if (bannerView) {
        Ads().Show(bannerView);
        return;
    }
    if (UserData::IsRemoveADS()) return;
    engine::AdEvents events;
    events.loaded = [this] { HandleOnBanner_Loaded(); };
    events.failedToLoad = [this](const engine::AdError& e) { HandleOnBanner_FailLoad(e); };
    events.opening = [this] { HandleOnBanner_Opened(); };
    events.closed = [this] { HandleOnBanner_Closed(); };
    engine::AdSize size = Ads().AnchoredAdaptiveBannerSize(engine::Device::screenWidth());
    bannerView = Ads().CreateBanner(advert_And_1(), size, engine::AdPosition::Bottom, std::move(events));
    Ads().Load(bannerView);
}

void GameAdvert::HandleOnBanner_FailLoad(const engine::AdError&) {
    Ads().Destroy(bannerView);
    // Cleared before the new request, which would otherwise take the old handle for a live banner
    // and merely show it.
    bannerView = {};
    RequestBanner();
}

void GameAdvert::DestroyAllBanner() {
    if (!bannerView) return;
    Ads().Destroy(bannerView);
    bannerView = {};
}

// The new handle is only returned. The caller must store it in its slot, or CanShow would go on
// asking about the destroyed ad.
engine::AdHandle GameAdvert::ReplaceSlotAd(engine::AdHandle old, const std::string& unitId,
                                           engine::AdEvents events) {
    // The slot's previous ad has been shown or has failed: nothing will use it again.
    Ads().Destroy(old);
    engine::AdHandle ad = Ads().CreateInterstitial(unitId, std::move(events));
    Ads().Load(ad);
    // Both slots pass through here, so this counts each interstitial request, including retries
    // and the reload after a close.
    StatisticData::OnStatistic_Interstitial_Loading("1");
    return ad;
}

// The handlers are bound to slot 1, so its failures and closes renew this slot alone; slot 2 has
// its own set.
void GameAdvert::RequestInterstitial() {
    engine::AdEvents events;
    events.loaded = [this] { HandleOnInters_Loaded(); };
    events.failedToLoad = [this](const engine::AdError& e) { HandleOnInters_FailLoad(e); };
    events.opening = [this] { HandleOnInters_Opened(); };
    events.closed = [this] { HandleOnInters_Closed(); };
    events.failedToShow = [this](const engine::AdError& e) { HandleOnInters_FailShow(e); };
    interstitial = ReplaceSlotAd(interstitial, advert_And_2(), std::move(events));
}

void GameAdvert::RequestInterstitial_2() {
    engine::AdEvents events;
    events.loaded = [this] { HandleOnInters_Loaded_2(); };
    events.failedToLoad = [this](const engine::AdError& e) { HandleOnInters_FailLoad_2(e); };
    events.opening = [this] { HandleOnInters_Opened_2(); };
    events.closed = [this] { HandleOnInters_Closed_2(); };
    events.failedToShow = [this](const engine::AdError& e) { HandleOnInters_FailShow_2(e); };
    interstitial_2 = ReplaceSlotAd(interstitial_2, advert_And_4(), std::move(events));
}

// The delay doubles with each failure up to the cap: with AD_FailLoadMax at 6, a count of 3 gives
// 8 seconds and a count of 9 still gives 64.
float GameAdvert::RetryDelay(int count) const {
    return std::ldexp(1.0f, std::min(tuning.AD_FailLoadMax, count));
}

void GameAdvert::RetryLater(int& failures, int slot) {
    // Counted before the delay is worked out, so the first failure waits 2^1 = 2 seconds when the
    // cap is at least 1. A successful load sets the count back to 0.
    ++failures;
    StartCoroutine(IRequestInterstitial(RetryDelay(failures), slot));
}

// Both parameters are taken by value, so they stay valid in the coroutine while it waits.
engine::Task GameAdvert::IRequestInterstitial(float delay, int slot) {
    co_await engine::WaitForSeconds{delay};
    if (slot == 1)
        RequestInterstitial();
    else
        RequestInterstitial_2();
}

void GameAdvert::HandleOnInters_Loaded() {
    intersLoodNum = 0;
}

void GameAdvert::HandleOnInters_FailLoad(const engine::AdError& error) {
    StatisticData::OnStatistic_Interstitial_FailLoad(Head(error.ToString()));
    RetryLater(intersLoodNum, 1);
}

// The show had already lowered the counter and started the cool-down. Neither is undone here; only
// a new ad is requested.
void GameAdvert::HandleOnInters_FailShow(const engine::AdError&) {
    StatisticData::OnStatistic_Interstitial_FailShow("1");
    RetryLater(intersLoodNum, 1);
}

void GameAdvert::HandleOnInters_Opened() {
    UI_Config::IsPauseSound_True();
}

void GameAdvert::HandleOnInters_Closed() {
    UI_Config::IsPauseSound_False();
    RequestInterstitial();
}

void GameAdvert::HandleOnInters_Loaded_2() {
    intersLoodNum_2 = 0;
}

void GameAdvert::HandleOnInters_FailLoad_2(const engine::AdError& error) {
    StatisticData::OnStatistic_Interstitial_FailLoad(Head(error.message));
    RetryLater(intersLoodNum_2, 2);
}

void GameAdvert::HandleOnInters_FailShow_2(const engine::AdError&) {
    StatisticData::OnStatistic_Interstitial_FailShow("1");
    RetryLater(intersLoodNum_2, 2);
}

void GameAdvert::HandleOnInters_Opened_2() {
    UI_Config::IsPauseSound_True();
}

void GameAdvert::HandleOnInters_Closed_2() {
    UI_Config::IsPauseSound_False();
    RequestInterstitial_2();
}

// The limits are exclusive at the top: with AdLevels {10, 30}, level 9 takes the first threshold,
// levels 10 to 29 the second, and level 30 and up the third.
float GameAdvert::CurrentOdds() const {
    int level = UserData::GetRecentLevel();
    if (level < tuning.AdLevels[0]) return static_cast<float>(tuning.AdLevelsShowOdds[0]);
    if (level < tuning.AdLevels[1]) return static_cast<float>(tuning.AdLevelsShowOdds[1]);
    return static_cast<float>(tuning.AdLevelsShowOdds[2]);
}

// With a threshold of 100, a counter at 80 fed 30 becomes 110 and asks for a show. Below the
// starting level, or once ads are removed, the weight is dropped and the counter stays as it was.
bool GameAdvert::Feed(float& counter, float& odds, float var) {
    if (UserData::GetRecentLevel() < tuning.startRecord_AD_Level || UserData::IsRemoveADS()) return false;
    counter += var;
    // During the rewarded hold the weight counts, but nothing is lifted or shown.
    if (isLookAD) return false;
    if (counter < 0) counter = 0;
    odds = CurrentOdds();
    // A feed of 0 refreshes the stored threshold but cannot trigger a show, even with the counter
    // already past it.
    return var != 0 && counter >= odds;
}

void GameAdvert::IsShowInterstitial(float var, const std::string& name) {
    if (Feed(advertVar, advertOdds, var)) ShowInterstitial(name);
}

// Adds weight without Feed's level and removal checks and without showing anything. The sum is
// weighed at the next IsShowInterstitial call.
void GameAdvert::IsShowInterstitial_2(float var) {
    advertVar += var;
}

// Outside play the weight is lost, not saved for later. IsShowInterstitial_4 adds to the same
// counter without this condition.
void GameAdvert::IsShowInterstitial_3(float var, const std::string& name) {
    if (!Qel_Game::instance || Qel_Game::instance->gameState != GameState::Playing) return;
    if (Feed(advertVar_2, advertOdds_2, var)) ShowInterstitial_2(name);
}

void GameAdvert::IsShowInterstitial_4(float var, const std::string&) {
    advertVar_2 += var;
}

// One refused attempt can report both reasons, when the ad is not loaded and the cool-down is
// still running.
bool GameAdvert::CanShow(engine::AdHandle slot, const std::string& name) const {
    bool loaded = slot && Ads().IsLoaded(slot);
    if (loaded && !isIntersCool) return true;
    // The counter keeps its surplus, so the next non-zero feed tries again.
    if (!loaded) StatisticData::OnStatistic_Interstitial_NoLood(name);
    if (isIntersCool) StatisticData::OnStatistic_Interstitial_IsCool(name);
    return false;
}

// The cool-down starts with the show, not with the close, and holds back both slots whichever one
// was shown.
void GameAdvert::ShowSlot(engine::AdHandle slot) {
    // A cool-down of 0 or less means none: a flag set here would never be cleared.
    isIntersCool = tuning.AD_IntersCoolTime > 0;
    intersCoolTime = 0;
    Ads().Show(slot);
}

void GameAdvert::ShowInterstitial(const std::string& name) {
    if (!CanShow(interstitial, name)) return;
    // Only the price of one show is taken: with a price of 100, a counter at 130 keeps 30. The
    // floor at 0 matters for the shortcut in Update, which can arrive here with less than the
    // price.
    advertVar = std::max(advertVar - tuning.AD_ShowInterstitial, 0.0f);
    StatisticData::OnStatistic_Interstitial(name);
    StatisticData::OnStatistic_Interstitial_UI(name);
    ShowSlot(interstitial);
}

void GameAdvert::ShowInterstitial_2(const std::string& name) {
    if (!CanShow(interstitial_2, name)) return;
    OnInit_AdvertVar_2();
    StatisticData::OnStatistic_Interstitial(name);
    StatisticData::OnStatistic_Interstitial_Game(name);
    ShowSlot(interstitial_2);
}

void GameAdvert::OnInit_AdvertVar_2() {
    advertVar_2 = std::max(advertVar_2 - tuning.AD_ShowInterstitial, 0.0f);
}

void GameAdvert::FixedUpdate() {
    float dt = engine::Time::fixedDeltaTime();
    if (tuning.AD_IntersCoolTime > 0 && isIntersCool) {
        intersCoolTime += dt;
        if (intersCoolTime >= tuning.AD_IntersCoolTime) {
            isIntersCool = false;
            intersCoolTime = 0;
        }
    }
    OnUpdate_IsLoadReward(dt);
    // ShowRequestRewardBasedVideo starts this hold with AD_ADTimeInterval seconds. Until it runs
    // out, Feed adds weights but asks for no show.
    if (isLookAD) {
        lookTime -= dt;
        if (lookTime <= 0) {
            isLookAD = false;
            lookTime = 0;
        }
    }
}

void GameAdvert::Update() {
    // A tester's shortcut: slot 1 under its usual conditions, without feeding the counter. Every
    // desktop player has the key, so it keeps to the levels with ads and to players who have not
    // bought their removal.
    if (!engine::Input::GetKeyDown("A")) return;
    // ShowInterstitial does not go through Feed, so Feed's two conditions are repeated here. The
    // loaded check and the cool-down still apply through CanShow.
    if (UserData::GetRecentLevel() < tuning.startRecord_AD_Level || UserData::IsRemoveADS()) return;
    ShowInterstitial("");
}
