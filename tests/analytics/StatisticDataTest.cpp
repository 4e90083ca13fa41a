/*
 * Checks that each StatisticData report reaches the analytics and the attribution service with the
 * same event, key and value. Recorders stand in for both services and keep what they receive,
 * while DrainReports gives the reporter's own list to compare with. A table of cases covers single
 * report calls on a fresh in-memory profile; further tests start the main scene and check the
 * order and number of its reports. The recorders must be installed before anything reports, and
 * the report queue is emptied first because it outlives a test.
 */
#include "analytics/StatisticData.h"

#include "engine/services/AnalyticsRecorder.h"
#include "engine/services/AttributionRecorder.h"
#include "engine/services/Settings.h"
#include "profile/UserData.h"
#include "screens/MainLoopFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

using Entry = engine::AnalyticsRecorder::Entry;
using Sent = engine::AttributionRecorder::Event;

// GoogleTest finds PrintTo through the namespace of the argument's type and uses it in failure
// messages. This one therefore stands in the global namespace, and the two for engine types stand
// in engine.
void PrintTo(const StatisticData::Report& r, std::ostream* os) {
    *os << r.event << "/" << r.key << "/" << r.value;
}

namespace engine {
void PrintTo(const AttributionRecorder::Event& e, std::ostream* os) {
    *os << e.event;
    for (const auto& [k, v] : e.values)
        *os << "/" << k << "/" << v;
}
void PrintTo(const AnalyticsRecorder::Entry& e, std::ostream* os) {
    *os << e.event << "/" << e.key << "/";
    // The value holds either a number or a text; visit prints whichever it is.
    std::visit([os](const auto& v) { *os << v; }, e.value);
}
} // namespace engine

namespace {

// Both services recorded; each report must reach the two of them as the same triple.
struct Recorders {
    // Plain pointers into objects that the services own. They are valid from Install until Remove,
    // or until another instance is set.
    engine::AnalyticsRecorder* analytics;
    engine::AttributionRecorder* attribution;

    static Recorders Install() {
        auto a = std::make_unique<engine::AnalyticsRecorder>();
        auto b = std::make_unique<engine::AttributionRecorder>();
        // The pointers are taken before the moves below, which leave a and b empty.
        Recorders r{a.get(), b.get()};
        engine::AnalyticsService::SetInstance(std::move(a));
        engine::AttributionService::SetInstance(std::move(b));
        return r;
    }
    static void Remove() {
        engine::AnalyticsService::SetInstance(nullptr);
        engine::AttributionService::SetInstance(nullptr);
    }
    // The triples of the analytics side, string values only.
    std::vector<StatisticData::Report> Reports() const {
        std::vector<StatisticData::Report> out;
        for (const Entry& e : analytics->entries)
            out.push_back({e.event, e.key, std::get<std::string>(e.value)});
        return out;
    }
    // Turns each triple into the form the attribution side records: the event with a single pair
    // of key and value.
    std::vector<Sent> AttributionOf(const std::vector<StatisticData::Report>& reports) const {
        std::vector<Sent> out;
        for (const auto& r : reports)
            out.push_back({r.event, {{r.key, r.value}}});
        return out;
    }
};

// One row of the catalogue: profile prepares the saved data and may be null, report makes the
// calls under test, and expected lists the resulting triples in order. An empty list means that
// nothing may be sent.
struct Case {
    const char* name;
    std::function<void()> profile;
    std::function<void()> report;
    std::vector<StatisticData::Report> expected;
};

class StatisticDataTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix({2026, 1, 1, 10, 0, 0});
        // The queue is static and may still hold reports from an earlier test, which would show up
        // in this one's comparison.
        StatisticData::DrainReports();
        services = Recorders::Install();
    }
    void TearDown() override {
        Recorders::Remove();
        engine::WallClock::UseSystem();
    }
    Recorders services{};
};

TEST_P(StatisticDataTest, ReportsReachBothServicesAsTheCatalogueSays) {
    const Case& c = GetParam();
    // A null entry becomes an empty std::function, and calling that would throw.
    if (c.profile) c.profile();
    c.report();
    // The same list is compared three times: as analytics received it, as attribution received it
    // and as the reporter kept it. A report that skips one service or changes its text on the way
    // fails here.
    EXPECT_EQ(services.Reports(), c.expected);
    EXPECT_EQ(services.attribution->events, services.AttributionOf(c.expected));
    EXPECT_EQ(StatisticData::DrainReports(), c.expected);
}

const Case kCases[] = {
    {"FirstGameAtLevel2ReportsNothing",
     nullptr,
     [] { StatisticData::OnStatistic_FirstGame("ClickStart", 2); },
     {}},
    {"FirstGameOnlyOnce",
     nullptr,
     [] {
         // The first call saves a flag in the profile under "GetTarget_1", so the second call
         // sends nothing.
         StatisticData::OnStatistic_FirstGame("GetTarget", 1);
         StatisticData::OnStatistic_FirstGame("GetTarget", 1);
     },
     {{"FirstGame", "Event", "GetTarget_1"}}},
    {"WinAt4",
     [] { UserData::SetRecentLevel(5); },
     [] { StatisticData::OnStatistic_LevelWin(4); },
     {{"GameLevel", "Win", "level_4"}, {"PassAssignLevel_4", "Level", "1"}}},
    {"WinAt7",
     [] { UserData::SetLoginDays(1); },
     [] { StatisticData::OnStatistic_LevelWin(7); },
     {{"GameLevel", "Win", "level_7"}, {"PassAssignLevel_7", "Level", "1"}}},
    {"WinAt5OnTheFirstDay",
     [] {
         // The same win is run on login day 1 and on day 2, and only the first adds FirstDayLevel.
         // Neither sends the PassAssignLevel report that the wins at 4 and 7 do.
         UserData::SetLoginDays(1);
         UserData::SetRecentLevel(5);
     },
     [] { StatisticData::OnStatistic_LevelWin(5); },
     {{"GameLevel", "Win", "level_5"}, {"FirstDayLevel", "Level", "Level_5"}}},
    {"WinAt5OnALaterDay",
     [] {
         UserData::SetLoginDays(2);
         UserData::SetRecentLevel(5);
     },
     [] { StatisticData::OnStatistic_LevelWin(5); },
     {{"GameLevel", "Win", "level_5"}}},
    {"OpenNoAdsSendsNothing", nullptr, [] { StatisticData::OnStatistic_OpenNoAds(); }, {}},
    {"OpenShopIsAClick",
     nullptr,
     [] { StatisticData::OnStatistic_OpenShop(); },
     {{"OnClick", "OpenUI", "OpenShop"}}},
    {"BuySuccessReportsSevenSums",
     [] {
         // SubGold is the gold ever gained less the gold still held: 900 - 250 = 650. The other
         // five sums are 1 to 5, all different, so two swapped fields would be noticed.
         UserData::SetRecentLevel(12);
         UserData::SetGoldSum(900);
         UserData::SetGold(250);
         UserData::SetSubHintSum(2);
         UserData::SetSubCoolTimeSum(3);
         UserData::SetSubMagnetSum(4);
         UserData::SetSubAddLevelTimeSum(5);
         UserData::SetSubPropSum(1); // last: each setter above counts one prop use
     },
     [] { StatisticData::OnStatistic_BuySuccess(); },
     {{"BuySuccess", "Level", "Level_12"},
      {"BuySuccess", "SubGold", "sum_650"},
      {"BuySuccess", "SubProp", "sum_1"},
      {"BuySuccess", "SubHint", "sum_2"},
      {"BuySuccess", "SubCoolTime", "sum_3"},
      {"BuySuccess", "SubMagnet", "sum_4"},
      {"BuySuccess", "SubAddLevelTime", "sum_5"}}},
};

// The case's name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Catalogue, StatisticDataTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses the fixture of the table without a row: SetUp and TearDown run as usual, but GetParam may
// not be called here.
TEST_F(StatisticDataTest, FirstGameAtAnotherLevelSetsNoFlag) {
    StatisticData::OnStatistic_FirstGame("ClickStart", 3);
    EXPECT_FALSE(UserData::IsFirstGameEvent("ClickStart_3"));
    StatisticData::OnStatistic_FirstGame("ClickStart", 1);
    EXPECT_TRUE(UserData::IsFirstGameEvent("ClickStart_1"));
}

TEST_F(StatisticDataTest, TheFirstEventIsTheNumberOneForAnalyticsAndTheTextOneForAttribution) {
    StatisticData::OnStatistic_FirstEvent("Game");
    // The two sides differ in type here, the number 1 against the text "1", so this report can't
    // be a row in the table, which expects texts on both sides.
    EXPECT_EQ(services.analytics->entries, (std::vector<Entry>{{"FirstEvent", "Game", int64_t{1}}}));
    EXPECT_EQ(services.attribution->events, (std::vector<Sent>{{"FirstEvent", {{"Game", "1"}}}}));
}

// The shipped scene: the reporter starts the attribution service before anything reports, and
// the level start sequence reports its milestones once per profile.
class StatisticDataSceneTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        // Reads the settings afresh, since the creation test compares the keys handed to the
        // attribution service with them.
        engine::Settings::Reload();
        services = Recorders::Install();
        StatisticData::DrainReports();
    }
    void TearDown() override {
        Recorders::Remove();
        MainLoopTest::TearDown();
    }
    Recorders services{};
};

TEST_F(StatisticDataSceneTest, CreationStartsAttributionFirstAndReportsTheFirstDay) {
    Start();
    ASSERT_TRUE(StatisticData::instance);
    // Stops the test before the indexing below could run past the end of a shorter list.
    ASSERT_GE(services.attribution->calls.size(), 3u);
    EXPECT_EQ(services.attribution->calls[0], "init");
    EXPECT_EQ(services.attribution->calls[1], "start");
    EXPECT_EQ(services.attribution->devKey, engine::Settings::Get("attributionDevKey"));
    EXPECT_EQ(services.attribution->appId, engine::Settings::Get("appID_Android"));
    // Without this, the comparison of the two keys above would also pass if both were empty.
    EXPECT_FALSE(services.attribution->devKey.empty());
    // Then only the ad start-up's requests of the two interstitial slots.
    EXPECT_EQ(services.analytics->entries,
              (std::vector<Entry>{{"FirstEvent", "Game", int64_t{1}},
                                  {"Interstitial_Loading", "Interstitial", std::string("1")},
                                  {"Interstitial_Loading", "Interstitial", std::string("1")}}));
}

TEST_F(StatisticDataSceneTest, ASecondStartOfLevel1ReportsOnlyTheStart) {
    Start();
    // Drops the start-up's own reports so that the next check sees just those of the click.
    StatisticData::DrainReports();
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(0.1f);
    EXPECT_EQ(StatisticData::DrainReports(), (std::vector<StatisticData::Report>{
                                                 {"GameLevel", "Start", "level_1"},
                                                 {"FirstGame", "Event", "ClickStart_1"},
                                             }));
    // Goes back to the start screen within the same run and profile, so the flag saved by the
    // first click is still set.
    ui->Init();
    // The button has to be active along with its parents before it is clicked again, and the
    // screen may take some frames to get there.
    RunUntil(
        [this] { return ui->gameObject()->activeSelf() && ui->m_StartGame_Btn_Obj->activeInHierarchy(); });
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(0.1f);
    // The level start is reported again, but ClickStart_1 is not, because its flag was saved the
    // first time.
    EXPECT_EQ(StatisticData::DrainReports(),
              (std::vector<StatisticData::Report>{{"GameLevel", "Start", "level_1"}}));
}

} // namespace
