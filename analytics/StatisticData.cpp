/*
 * Turns what happens in levels, ads, menus and the shop into event, key and value texts and passes
 * each report to three places in turn: the list in reports_, the analytics service and the
 * attribution service. Reporting methods choose the texts and go through Send, except that first
 * events write to the three places themselves. The methods and the list are static, so a report
 * needs no live component, but the attribution service gets its key and starts through
 * OnAttributionInit, which Awake calls. DrainReports hands the list over and leaves it empty.
 */
#include "analytics/StatisticData.h"

#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/services/Settings.h"
#include "profile/UserData.h"

#include <utility>

namespace {
std::string Num(long long n) {
    return std::to_string(n);
}
} // namespace

StatisticData::StatisticData()
    : appKey(engine::Settings::Get("attributionDevKey")), appID_IOS(engine::Settings::Get("appID_IOS")),
      appID_Android(engine::Settings::Get("appID_Android")) {}

StatisticData::~StatisticData() {
    // A newer component may already have put itself in instance from its own Awake; destroying the
    // older one must not clear that pointer.
    if (instance == this) instance = nullptr;
}

// The attribution service is started before anything can report, even the day's refresh of the
// profile at start-up.
void StatisticData::Awake() {
    instance = this;
    OnAttributionInit();
}

// The first-day check waits for the start-up refresh: before it a new profile has not begun its
// first day yet.
void StatisticData::Start() {
    if (UserData::IsFirstGame()) OnStatistic_FirstEvent("Game");
}

void StatisticData::OnAttributionInit() {
    engine::AttributionService::Instance().Init(appKey, appID_Android);
    engine::AttributionService::Instance().Start();
}

void StatisticData::OnAddAttributionData(const std::string& eventName_1, const std::string& eventName_2,
                                         const std::string& info) {
    // The key becomes the name of the event's single parameter, so a start of level 3 goes out as
    // GameLevel with Start = level_3.
    engine::AttributionService::Instance().SendEvent(eventName_1, {{eventName_2, info}});
}

void StatisticData::OnStatistic_FirstEvent(const std::string& name) {
    reports_.push_back({"FirstEvent", name, "1"});
    // The typed literal makes the analytics value an integer, while the kept report and the
    // attribution event carry it as text. Send takes only text values, so it is not used here.
    engine::AnalyticsService::Instance().LogEvent("FirstEvent", name, int64_t{1});
    OnAddAttributionData("FirstEvent", name, "1");
}

void StatisticData::OnStatistic_LevelStart(int level) {
    Send("GameLevel", "Start", "level_" + Num(level));
}

void StatisticData::OnStatistic_LevelFail(int level) {
    Send("GameLevel", "Fail", "level_" + Num(level));
}

void StatisticData::OnStatistic_LevelWin(int level) {
    Send("GameLevel", "Win", "level_" + Num(level));
    // This test reads the profile, while the follow-up after it uses the argument. Winning level 4
    // on login day 1 with a recent level of 5 sends GameLevel Win level_4, then FirstDayLevel
    // Level_5, then PassAssignLevel_4.
    if (UserData::GetLoginDays() == 1 && UserData::GetRecentLevel() == 5)
        OnStatistic_FirstDayLevel(UserData::GetRecentLevel());
    OnStatistic_PassAssignLevel(level);
}

void StatisticData::OnStatistic_FirstDayLevel(int level) {
    Send("FirstDayLevel", "Level", "Level_" + Num(level));
}

void StatisticData::OnStatistic_PassAssignLevel(int level) {
    // The level is part of the event name here, so levels 4 and 7 give two separate events; other
    // levels send nothing.
    if (level == 4 || level == 7) Send("PassAssignLevel_" + Num(level), "Level", "1");
}

void StatisticData::OnStatistic_SubProp(const std::string& name) {
    Send("GameProp", "Sub", name);
}
void StatisticData::OnStatistic_OnClick(const std::string& _name) {
    Send("OnClick", "OpenUI", _name);
}
void StatisticData::OnStatistic_OnClick_Button(const std::string& _name) {
    Send("OnClick", "Button", _name);
}
void StatisticData::OnStatistic_Newbie(int step) {
    Send("Newbie", "step", "step_" + Num(step));
}
void StatisticData::OnStatistic_OnClick_Rate() {
    Send("OnClick_Rate", "Rate", "Rate");
}
// Event and key match the overload without stars and NoClickStar, so only the value tells them
// apart: Rate_4 for four stars, against Rate or NoClickStar.
void StatisticData::OnStatistic_OnClick_Rate(int star) {
    Send("OnClick_Rate", "Rate", "Rate_" + Num(star));
}
void StatisticData::OnStatistic_NoClickStar() {
    Send("OnClick_Rate", "Rate", "NoClickStar");
}
void StatisticData::OnStatistic_OpenNoAds() {}

void StatisticData::OnStatistic_Interstitial(const std::string& name) {
    Send("Show_Interstitial", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_UI(const std::string& name) {
    Send("Show_Interstitial_UI", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_Game(const std::string& name) {
    Send("Show_Interstitial_Game", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_NoLood(const std::string& name) {
    Send("Interstitial_NoLood", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_IsCool(const std::string& name) {
    Send("Interstitial_IsCool", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_Loading(const std::string& name) {
    Send("Interstitial_Loading", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_FailLoad(const std::string& name) {
    Send("Interstitial_FailLoad", "Interstitial", name);
}
void StatisticData::OnStatistic_Interstitial_FailShow(const std::string& name) {
    Send("Interstitial_FailShow", "Interstitial", name);
}
void StatisticData::OnStatistic_BannerView() {
    Send("Show_BannerView", "BannerView", "1");
}
void StatisticData::OnStatistic_RewardAd_Show(const std::string& name) {
    Send("Show_Advert", "Advert", name);
}
void StatisticData::OnStatistic_RewardAd_PlayComplete(const std::string& name) {
    Send("Advert_Reward", "Advert", name);
}
void StatisticData::OnStatistic_RewardAd_FailShow(const std::string& name) {
    Send("Advert_FailShow", "Advert", name);
}
void StatisticData::OnStatistic_RewardAd_NoAD(const std::string& name) {
    Send("Advert_NoAD", "Advert", name);
}
void StatisticData::OnStatistic_Event(const std::string& name_1, const std::string& name_2) {
    Send("Event", name_1, name_2);
}

void StatisticData::OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2) {
    Send("LookADSum", name_1, name_2);
}

void StatisticData::OnStatistic_LoginDays(int day, int level) {
    Send("LoginDays_" + Num(day), "Level", "Level_" + Num(level));
}

void StatisticData::OnStatistic_OpenShop() {
    OnStatistic_OnClick("OpenShop");
}

void StatisticData::OnStatistic_BuySuccess() {
    // A report holds one parameter, so a purchase is spread over seven reports under the same
    // event name, each with its own key.
    Send("BuySuccess", "Level", [] { return "Level_" + Num(UserData::GetRecentLevel()); });
    // Gold used is the profile's gold sum less the gold still held, subtracted in 64 bits: a sum
    // of 500 with 120 held gives sum_380.
    Send("BuySuccess", "SubGold",
         [] { return "sum_" + Num(static_cast<long long>(UserData::GetGoldSum()) - UserData::GetGold()); });
    Send("BuySuccess", "SubProp", [] { return "sum_" + Num(UserData::GetSubPropSum()); });
    Send("BuySuccess", "SubHint", [] { return "sum_" + Num(UserData::GetSubHintSum()); });
    Send("BuySuccess", "SubCoolTime", [] { return "sum_" + Num(UserData::GetSubCoolTimeSum()); });
    Send("BuySuccess", "SubMagnet", [] { return "sum_" + Num(UserData::GetSubMagnetSum()); });
    Send("BuySuccess", "SubAddLevelTime", [] { return "sum_" + Num(UserData::GetSubAddLevelTimeSum()); });
}

void StatisticData::OnStatistic_SpecialOffer_ClickBuy(int id) {
    Send("SpecialOffer", "ClickBuy", "id_" + Num(id));
}
void StatisticData::OnStatistic_OpenUI(const std::string& name) {
    Send("OpenUI", "UI", name);
}

void StatisticData::OnStatistic_FirstGame(const std::string& name, int level) {
    if (level != 1) return;
    std::string key = name + "_" + std::to_string(level);
    if (UserData::IsFirstGameEvent(key)) return;
    // The key is marked in the profile before the report goes out, and a marked key ends the call
    // above. The name "Move" at level 1 is stored and sent as Move_1, and a second call with it
    // sends nothing.
    UserData::SetIsFirstGameEvent(key, 1);
    Send("FirstGame", "Event", key);
}

std::vector<StatisticData::Report> StatisticData::DrainReports() {
    return std::exchange(reports_, {});
}

void StatisticData::Send(const std::string& event, const std::string& key, const std::string& value) {
    reports_.push_back({event, key, value});
    engine::AnalyticsService::Instance().LogEvent(event, key, value);
    OnAddAttributionData(event, key, value);
}

void StatisticData::Send(const std::string& event, const std::string& key,
                         const std::function<std::string()>& read) {
    // The callback runs here for the kept report and analytics, and again below for attribution.
    // It must therefore only read: a side effect would happen twice, and a value that changes in
    // between would reach the two services differently.
    std::string value = read();
    reports_.push_back({event, key, value});
    engine::AnalyticsService::Instance().LogEvent(event, key, value);
    OnAddAttributionData(event, key, read());
}
