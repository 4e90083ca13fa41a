/*
 * Checks the player's profile through UserData: defaults, spending and earning, counters, day
 * marks, reports, and the repair of bad stored values. Each test starts from the fixture's empty
 * in-memory store and fixed clock. Most go in and out through UserData; the repair tests write raw
 * values straight into the store, since they need values that its setters might not let through.
 * Reports are collected by StatisticData until drained, and draining empties the list, so a second
 * drain shows only newer ones.
 */
#include "profile/UserData.h"

#include "ProfileFixture.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/log/Log.h"

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

using Report = StatisticData::Report;

TEST_F(ProfileTest, NewProfileReadsItsDefaults) {
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_EQ(UserData::GetPower(), 5);
    EXPECT_EQ(UserData::GetStar(), 0);
    EXPECT_EQ(UserData::GetHintNum(), 3);
    EXPECT_EQ(UserData::GetCoolTimeNum(), 3);
    EXPECT_EQ(UserData::GetMagnetNum(), 3);
    EXPECT_EQ(UserData::GetAddLevelTimeNum(), 3);
    EXPECT_EQ(UserData::GetFreeRelive(), 5);
    EXPECT_EQ(UserData::GetRecentLevel(), 1);
    EXPECT_EQ(UserData::GetRecentMode(), 1);
    EXPECT_EQ(UserData::GetLang(), 1);
    EXPECT_EQ(UserData::GetWinAwardID(), 2);
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 1);
    EXPECT_TRUE(UserData::IsOpenSound());
    EXPECT_TRUE(UserData::IsOpenShake());
    // The stored day is still empty and so differs from today, which makes the first launch a new
    // day.
    EXPECT_TRUE(UserData::IsPassDay());
    EXPECT_TRUE(UserData::IsFirstUnlock("Magnet"));
    EXPECT_FALSE(UserData::IsInfinitePower());
    EXPECT_EQ(UserData::GetToday(), "");
    EXPECT_EQ(UserData::GetToday_1("AD_AddPower"), "2017-1-1");
    EXPECT_EQ(UserData::GetTodayTime("power"), "2011-11-11-00:00:00");
    // Reading never writes: a new profile needs no set-up step.
    EXPECT_TRUE(store().All().empty());
}

TEST_F(ProfileTest, SubGoldSpendsOnlyWhatIsThere) {
    UserData::SetGold(10);
    // The whole sum is refused, with nothing taken, when the balance is short by even 1. Spending
    // the exact balance is allowed, and so is spending 0 from an empty purse.
    EXPECT_FALSE(UserData::SubGold(11));
    EXPECT_EQ(UserData::GetGold(), 10);
    EXPECT_TRUE(UserData::SubGold(10));
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_TRUE(UserData::SubGold(0));
}

TEST_F(ProfileTest, AddGoldAccumulatesTheLifetimeSum) {
    UserData::AddGold(15);
    // SetGoldSum adds to the lifetime sum instead of replacing it: 15 from AddGold, then 10 and
    // 10, make 35. The balance stays at 15.
    UserData::SetGoldSum(10);
    UserData::SetGoldSum(10);
    EXPECT_EQ(UserData::GetGold(), 15);
    EXPECT_EQ(UserData::GetGoldSum(), 35);
}

TEST_F(ProfileTest, EnergyIsCappedAndFreeWhileInfinite) {
    UserData::SetPower(4);
    // 4 + 5 would be 9, so the cap has to cut it.
    UserData::AddPower(5);
    EXPECT_EQ(UserData::GetPower(), StaticData::maxPower);

    UserData::SetPower(0);
    EXPECT_FALSE(UserData::SubPower(1));
    // Setting the infinite time also stamps its start, which the last check reads. While it runs,
    // spending succeeds even at 0 energy and takes nothing.
    UserData::SetInfinitePower(60);
    EXPECT_TRUE(UserData::SubPower(1));
    EXPECT_EQ(UserData::GetPower(), 0);
    EXPECT_EQ(UserData::GetTodayTime("InfinitePower"), "2024-03-07-09:05:30");
}

// Both ways down stop at 0: 4 - 10 by subtraction, and then a negative addition.
TEST_F(ProfileTest, InfiniteEnergyNeverGoesBelowZero) {
    UserData::SetInfinitePower(4);
    UserData::SubInfinitePower(10);
    EXPECT_EQ(UserData::GetInfinitePower(), 0.0f);
    UserData::AddInfinitePower(-3);
    EXPECT_EQ(UserData::GetInfinitePower(), 0.0f);
}

// One row of accessors per prop, so a single loop can hold all four stocks to the same rules. The
// uses entry reads that prop's own lifetime count.
struct PropOps {
    const char* name;
    std::function<void(int)> set;
    std::function<int()> get;
    std::function<void(int)> add;
    std::function<int()> uses;
};

TEST_F(ProfileTest, EveryLowerPropStockCountsOneUse) {
    const std::vector<PropOps> props = {
        {"hint", UserData::SetHintNum, UserData::GetHintNum, UserData::AddHintNum, UserData::GetSubHintSum},
        {"freeze", UserData::SetCoolTimeNum, UserData::GetCoolTimeNum, UserData::AddCoolTimeNum,
         UserData::GetSubCoolTimeSum},
        {"magnet", UserData::SetMagnetNum, UserData::GetMagnetNum, UserData::AddMagnetNum,
         UserData::GetSubMagnetSum},
        {"time", UserData::SetAddLevelTimeNum, UserData::GetAddLevelTimeNum, UserData::AddAddLevelTimeNum,
         UserData::GetSubAddLevelTimeSum},
    };
    // The overall sum is shared by the four props and the profile is not reset between them, so it
    // grows by 2 a prop and ends at 8.
    int anyUses = 0;
    for (const auto& p : props) {
        SCOPED_TRACE(p.name);
        p.set(3); // same stock: no use
        EXPECT_EQ(p.uses(), 0);
        p.add(4); // raise: no use
        EXPECT_EQ(p.uses(), 0);
        // From the default 3 the stock went to 7 and now drops to 5: two pieces gone, but one use
        // counted.
        p.add(-2); // any decrease is one use
        EXPECT_EQ(p.get(), 5);
        EXPECT_EQ(p.uses(), 1);
        // A drop of 6 in one call is again a single use.
        p.set(-1); // no floor here
        EXPECT_EQ(p.get(), -1);
        EXPECT_EQ(p.uses(), 2);
        anyUses += 2;
        EXPECT_EQ(UserData::GetSubPropSum(), anyUses);
    }
}

// The counter doubles as the index of the current chest and moves on only when that chest is set
// to exactly 1. Chest 1 is marked early here without moving it; once chest 0 has taken the counter
// to 1, setting chest 1 again takes it to 2.
TEST_F(ProfileTest, OnlyTheCurrentLevelChestAdvancesTheCounter) {
    UserData::SetIsDrawLevelChest(1, 1); // not the current chest
    EXPECT_EQ(UserData::GetDrawLevelChestNum(), 0);
    EXPECT_TRUE(UserData::IsDrawLevelChest(1));
    UserData::SetIsDrawLevelChest(0, 2); // not a 1
    EXPECT_EQ(UserData::GetDrawLevelChestNum(), 0);
    UserData::SetIsDrawLevelChest(0, 1);
    EXPECT_EQ(UserData::GetDrawLevelChestNum(), 1);
    UserData::SetIsDrawLevelChest(1, 1);
    EXPECT_EQ(UserData::GetDrawLevelChestNum(), 2);
    EXPECT_FALSE(UserData::IsDrawLevelChest(2));
}

TEST_F(ProfileTest, SavingPotStaysWithinItsBounds) {
    // The two deposits together exceed the pot's maximum, so the second is cut short; taking out
    // 1000 then stops at 0.
    UserData::AddSavingPotGoldNum(500);
    UserData::AddSavingPotGoldNum(500);
    EXPECT_EQ(UserData::GetSavingPotGoldNum(), StaticData::savingPot_MaxNum);
    UserData::SubSavingPotGoldNum(1000);
    EXPECT_EQ(UserData::GetSavingPotGoldNum(), 0);
}

TEST_F(ProfileTest, LeaderboardDefaultsFollowStarsAndDrawARank) {
    UserData::SetStar(42);
    EXPECT_EQ(UserData::GetPlayerScore(), 42);
    // With no rank stored, one is drawn from a hundred values beginning at startRank; many reads
    // sample that range.
    for (int i = 0; i < 200; ++i) {
        int rank = UserData::GetPlayerRank();
        ASSERT_GE(rank, StaticData::startRank);
        ASSERT_LE(rank, StaticData::startRank + 99);
    }
    UserData::SetPlayerRankAndScore(123, 7);
    EXPECT_EQ(UserData::GetPlayerRank(), 123);
    EXPECT_EQ(UserData::GetPlayerScore(), 7);
}

TEST_F(ProfileTest, ModelUnlockFallsBackToTheRecordsInitialState) {
    // The third field is the initial state: kind 4 starts unlocked, kind 5 locked. A stored value
    // overrides it, and a kind without a record counts as locked.
    UI_Config::modelConfig.model = {{4, "", 1, 0, "", ""}, {5, "", 0, 0, "", ""}};
    EXPECT_TRUE(UserData::IsUnlockModel(4));
    EXPECT_FALSE(UserData::IsUnlockModel(5));
    EXPECT_FALSE(UserData::IsUnlockModel(99));
    UserData::SetModel(5, 1);
    EXPECT_TRUE(UserData::IsUnlockModel(UI_Config::modelConfig.model[1]));
    // The configuration is static, so it is emptied for the tests that follow.
    UI_Config::modelConfig = {};
}

TEST_F(ProfileTest, ShopRefreshClearsEveryFreeOfferOfItsList) {
    // A refresh walks ids from 0 up to the length of its own list. Two jewel offers mean ids 0 and
    // 1 are cleared while id 2 keeps its mark; three gold offers cover all ids set here.
    UI_Config::shopConfig.freejewel.resize(2);
    UI_Config::shopConfig.freegold.resize(3);
    for (int id = 0; id < 3; ++id) {
        UserData::SetShop_FreeBuy_Jewel(id, 1);
        UserData::SetShop_FreeBuy_Gold(id, 1);
    }
    UserData::RefreshShop_FreeBuy_Jewel();
    UserData::RefreshShop_FreeBuy_Gold();
    EXPECT_EQ(UserData::GetShop_FreeBuy_Jewel(1), 0);
    EXPECT_EQ(UserData::GetShop_FreeBuy_Jewel(2), 1); // beyond the list
    EXPECT_EQ(UserData::GetShop_FreeBuy_Gold(2), 0);
    UI_Config::shopConfig = {};
}

// The value runs from 172800 s, 48 hours of showing, down through 0 to -43200 s, 12 hours of
// pause. Exactly -43200 is still pause; one second more starts a full showing again.
TEST_F(ProfileTest, SpecialOfferRestartsOnlyPastItsFullPause) {
    UserData::SetSpecialOffer(0);
    UserData::SubSpecialOffer(43200);
    EXPECT_EQ(UserData::GetSpecialOffer(), -43200.0f);
    UserData::SetSpecialOffer(0);
    UserData::SubSpecialOffer(43201);
    EXPECT_EQ(UserData::GetSpecialOffer(), 172800.0f);
    // However long the absence, it lands on a fresh showing.
    UserData::SetSpecialOffer(100);
    UserData::SubSpecialOffer(1e9f);
    EXPECT_EQ(UserData::GetSpecialOffer(), 172800.0f);
    // A negative addition follows the same rule: -43000 - 300 = -43300 lies past the pause.
    UserData::SetSpecialOffer(-43000);
    UserData::AddSpecialOffer(-300);
    EXPECT_EQ(UserData::GetSpecialOffer(), 172800.0f);
}

TEST_F(ProfileTest, LoginDaysReportOnTheThirdFifthAndSeventhDayOnly) {
    UserData::SetRecentLevel(12);
    std::vector<Report> reports;
    // The clock stands still, so each call counts as a login day by itself. Draining after each
    // call keeps the order, and every report carries the level stored at that moment.
    for (int day = 1; day <= 8; ++day) {
        UserData::AddLoginDays();
        for (auto& r : StatisticData::DrainReports())
            reports.push_back(r);
    }
    EXPECT_EQ(UserData::GetLoginDays(), 8);
    std::vector<Report> expected = {{"LoginDays_3", "Level", "Level_12"},
                                    {"LoginDays_5", "Level", "Level_12"},
                                    {"LoginDays_7", "Level", "Level_12"}};
    EXPECT_EQ(reports, expected);
}

TEST_F(ProfileTest, RewardedViewsReportTheThirdFifthAndTenthOfADay) {
    std::vector<Report> reports;
    // The counts are kept per placement and day; each threshold reports once, and the eleventh
    // view adds nothing.
    for (int view = 1; view <= 11; ++view)
        UserData::AddDayLookADSum("AddPower");
    reports = StatisticData::DrainReports();
    std::vector<Report> expected = {{"LookADSum", "LookADSum", "AddPower_3"},
                                    {"LookADSum", "LookADSum", "AddPower_5"},
                                    {"LookADSum", "LookADSum", "AddPower_10"}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(UserData::GetDayLookADSum("AddPower"), 11);
    EXPECT_EQ(UserData::GetDayLookADSum("Relive_ADs"), 0);

    // A new day starts the count at 1 and clears the mark of what was reported, so the third view
    // can report again.
    engine::WallClock::Advance(86400);
    UserData::AddDayLookADSum("AddPower");
    EXPECT_EQ(UserData::GetDayLookADSum("AddPower"), 1);
    EXPECT_EQ(UserData::GetIsStatisticADSum("AddPower"), 0);
    UserData::AddDayLookADSum("AddPower");
    UserData::AddDayLookADSum("AddPower");
    EXPECT_EQ(StatisticData::DrainReports(), (std::vector<Report>{{"LookADSum", "LookADSum", "AddPower_3"}}));
}

TEST_F(ProfileTest, DayMarksChangeOnlyOnANewDay) {
    UserData::SetToday();
    EXPECT_EQ(UserData::GetToday(), "2024-03-07");
    EXPECT_FALSE(UserData::IsPassDay());
    engine::WallClock::Advance(14 * 3600); // 23:05 the same day
    EXPECT_FALSE(UserData::IsPassDay());
    // 09:05 plus 15 hours is 00:05 on the next date. The stored date is compared with today's, so
    // a full 24 hours need not pass.
    engine::WallClock::Advance(3600);
    EXPECT_TRUE(UserData::IsPassDay());
    // A clock set back counts as a new day too.
    engine::WallClock::Fix({2024, 3, 1, 12, 0, 0});
    EXPECT_TRUE(UserData::IsPassDay());
}

// True only while the refresh count is exactly 1: false at 0, before any game, and false again
// from 2 on.
TEST_F(ProfileTest, FirstGameCountsRefreshes) {
    EXPECT_FALSE(UserData::IsFirstGame());
    UserData::SetFirstGame();
    EXPECT_TRUE(UserData::IsFirstGame());
    UserData::SetFirstGame();
    EXPECT_FALSE(UserData::IsFirstGame());
    EXPECT_EQ(UserData::GetFirstGame(), 2);
}

// The first read must return the corrected value and write it back, so that later reads find it in
// range and stay silent. Not-a-number needs care because every comparison with it is false, so a
// plain range check can let it through; it becomes 0 here.
TEST_F(ProfileTest, StoredValuesOutOfRangeAreBroughtBackOnceWithOneWarning) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* key;
        engine::PreferenceStore::Value stored, fixed;
        std::function<double()> read;
    } cases[] = {
        {"PowerNum", 1'000'000'000, StaticData::maxPower, [] { return UserData::GetPower(); }},
        {"PowerNum", -4, 0, [] { return UserData::GetPower(); }},
        {"recentlevel", -3, 1, [] { return UserData::GetRecentLevel(); }},
        {"recentlevel", INT_MAX, 1'000'000, [] { return UserData::GetRecentLevel(); }},
        {"Gold", INT_MAX, 999'999'999, [] { return UserData::GetGold(); }},
        {"Star", -1, 0, [] { return UserData::GetStar(); }},
        {"InfinitePower", nan, 0.0f, [] { return UserData::GetInfinitePower(); }},
        {"InfinitePower", -inf, 0.0f, [] { return UserData::GetInfinitePower(); }},
        {"OnlineTime", inf, 1e9f, [] { return UserData::GetOnlineTime(); }},
        {"SpecialOffer", -inf, -43200.0f, [] { return UserData::GetSpecialOffer(); }},
        {"SpecialOffer", 1e30f, 172800.0f, [] { return UserData::GetSpecialOffer(); }},
    };
    engine::Log::SetCapture(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared for each case so the count of warnings below belongs to this key alone.
        engine::Log::ClearCaptured();
        // The setter has to match the type held in the variant, since the store keeps integers and
        // floats apart.
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) store().SetInt(c.key, v);
                if constexpr (std::is_same_v<T, float>) store().SetFloat(c.key, v);
            },
            c.stored);
        double expected = std::visit(
            [](const auto& v) -> double {
                if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) return v;
                // Reached only by a value that is not a number, such as text; no case in the table
                // holds one.
                return 0;
            },
            c.fixed);
        EXPECT_EQ(c.read(), expected);
        // The second read shows that the repair lasted; a value repaired only in the result would
        // log again.
        EXPECT_EQ(c.read(), expected);
        EXPECT_EQ(store().All().at(c.key), c.fixed);
        const std::string log = engine::Log::Captured();
        EXPECT_NE(log.find(std::string("\"") + c.key + "\" held"), std::string::npos) << log;
        // Searching on from just after the first match proves there is no second warning.
        EXPECT_EQ(log.find("held", log.find("held") + 1), std::string::npos) << log;
    }
    engine::Log::SetCapture(false);
}

TEST_F(ProfileTest, CountersAtTheLargestIntegerStopThereInsteadOfWrapping) {
    const struct {
        const char* key;
        std::function<void()> step;
        std::function<int()> read;
    } cases[] = {
        {"LoginDays", [] { UserData::AddLoginDays(); }, [] { return UserData::GetLoginDays(); }},
        {"firstGame", [] { UserData::SetFirstGame(); }, [] { return UserData::GetFirstGame(); }},
        {"ContinuousLoginDays", [] { UserData::AddContinuousLoginDays(); },
         [] { return UserData::GetContinuousLoginDays(); }},
        {"DrawLevelChestNum", [] { UserData::SetIsDrawLevelChest(999'999'999, 1); },
         [] { return UserData::GetDrawLevelChestNum(); }},
        {"GoldSum", [] { UserData::SetGoldSum(5); }, [] { return UserData::GetGoldSum(); }},
        {"SubHintSum", [] { UserData::AddHintNum(-1); }, [] { return UserData::GetSubHintSum(); }},
        {"SubPropSum", [] { UserData::AddMagnetNum(-1); }, [] { return UserData::GetSubPropSum(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Written directly to the store to reach a value that normal play would not. One more step
        // from here would overflow a signed int, which C++ leaves undefined and which often shows
        // as a negative number.
        store().SetInt(c.key, INT_MAX);
        // Needed by the login run: without a fresh stamp the gap since 2011 would reset the run to
        // 1 and hide an overflow. The other counters ignore it.
        UserData::SetTodayTime("ContinuousLogin");
        c.step();
        EXPECT_GT(c.read(), 0);
        EXPECT_LE(c.read(), 1'000'000'000);
    }
}

// An unreadable stamp is replaced by the current time on first read, so the timer starts afresh
// instead of standing still.
TEST_F(ProfileTest, AMalformedStampCountsFromNowAndIsRenewedWithOneWarning) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    store().SetString("time_power", "soon-ish");
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("power")), 0);
    EXPECT_EQ(store().GetString("time_power"), "2024-03-07-09:05:30");
    engine::WallClock::Fix({2024, 3, 7, 9, 15, 30});
    // Ten minutes on, 600 proves that the new stamp was stored; one renewed at each read would
    // give 0 again.
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("power")), 600);
    const std::string log = engine::Log::Captured();
    EXPECT_NE(log.find("\"time_power\" held \"soon-ish\""), std::string::npos) << log;
    EXPECT_EQ(log.find("[warning]", log.find("[warning]") + 1), std::string::npos) << log;
    engine::Log::SetCapture(false);
}
