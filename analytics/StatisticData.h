#pragma once

#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The game's analytics reporter. Each report is one event with one parameter, logged to the
// analytics service and then sent to the attribution service; the reports made since the last
// drain are also kept so the automation snapshot and tests can see them.
class StatisticData : public engine::Component {
public:
    static inline StatisticData* instance = nullptr;

    // The attribution service's developer key, the store's app id and the package id, from the
    // settings.
    std::string appKey;
    std::string appID_IOS;
    std::string appID_Android;

    StatisticData();
    ~StatisticData() override;
    const char* TypeName() const override { return "StatisticData"; }

    void OnAttributionInit();
    static void OnAddAttributionData(const std::string& eventName_1, const std::string& eventName_2,
                                     const std::string& info);

    struct Report {
        std::string event;
        std::string key;
        std::string value;
        bool operator==(const Report&) const = default;
    };

    static void OnStatistic_FirstEvent(const std::string& name);
    static void OnStatistic_LevelStart(int level);
    static void OnStatistic_LevelFail(int level);
    // Also reports the first-day and assigned-level follow-ups.
    static void OnStatistic_LevelWin(int level);
    static void OnStatistic_FirstDayLevel(int level);
    static void OnStatistic_PassAssignLevel(int level);
    static void OnStatistic_SubProp(const std::string& name);
    static void OnStatistic_OnClick(const std::string& _name);
    static void OnStatistic_OnClick_Button(const std::string& _name);
    static void OnStatistic_Newbie(int step);
    static void OnStatistic_OnClick_Rate();
    static void OnStatistic_OnClick_Rate(int star);
    static void OnStatistic_NoClickStar();
    static void OnStatistic_OpenNoAds();
    static void OnStatistic_Interstitial(const std::string& name);
    static void OnStatistic_Interstitial_UI(const std::string& name);
    static void OnStatistic_Interstitial_Game(const std::string& name);
    static void OnStatistic_Interstitial_NoLood(const std::string& name);
    static void OnStatistic_Interstitial_IsCool(const std::string& name);
    static void OnStatistic_Interstitial_Loading(const std::string& name);
    static void OnStatistic_Interstitial_FailLoad(const std::string& name);
    static void OnStatistic_Interstitial_FailShow(const std::string& name);
    static void OnStatistic_BannerView();
    static void OnStatistic_RewardAd_Show(const std::string& name);
    static void OnStatistic_RewardAd_PlayComplete(const std::string& name);
    static void OnStatistic_RewardAd_FailShow(const std::string& name);
    static void OnStatistic_RewardAd_NoAD(const std::string& name);
    static void OnStatistic_Event(const std::string& name_1, const std::string& name_2);
    static void OnStatistic_LookADSum(const std::string& name_1, const std::string& name_2);
    static void OnStatistic_LoginDays(int day, int level);
    static void OnStatistic_OpenShop();
    static void OnStatistic_BuySuccess();
    static void OnStatistic_SpecialOffer_ClickBuy(int id);
    static void OnStatistic_OpenUI(const std::string& name);
    // A first-time milestone of level 1, reported once per profile.
    static void OnStatistic_FirstGame(const std::string& name, int level);

    static std::vector<Report> DrainReports();

protected:
    void Awake() override;
    void Start() override;

private:
    static void Send(const std::string& event, const std::string& key, const std::string& value);
    // For values read from the profile once for each service.
    static void Send(const std::string& event, const std::string& key,
                     const std::function<std::string()>& read);
    static inline std::vector<Report> reports_;
};
