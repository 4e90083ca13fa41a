/*
 * Feeds hand-built analytics lines to BalanceReport and checks the totals, day funnel, flags and
 * page it makes from them. Level and Day write the text of one playtest line, File wraps lines as
 * one loaded file, and AddArm turns a list of such files into one named arm at the end of r.arms.
 * In these tests a file stands for one player, so the number of files sets the player count that
 * the funnel divides by.
 */
#include "analytics/BalanceReport.h"

#include <gtest/gtest.h>

namespace {

// The clock is fixed at 200 seconds, so `left` reads directly as a share: the default 100 is half
// the clock and 150 is 75%. Revives, props and wrong picks are fixed too, which is why two plays
// add up to 2 revives.
engine::AnalyticsLine Level(const std::string& run, const std::string& skill, int level, bool won,
                            double left = 100, int finds = 6, double seconds = 60) {
    return {"t", run, "Event", "Playtest",
            "profile=" + skill + " day=1 level=" + std::to_string(level) +
                " result=" + (won ? "win" : "loss") + " clock=200.0 left=" + std::to_string(left) +
                " revives=1 props=2 finds=" + std::to_string(finds) +
                " wrong=3 seconds=" + std::to_string(seconds)};
}

// The level here is where the player stood when the day ended, which is what Reached reads; a
// Level line does not feed it.
engine::AnalyticsLine Day(const std::string& run, int day, int level) {
    return {"t", run, "Event", "PlaytestDay",
            "profile=novice day=" + std::to_string(day) + " level=" + std::to_string(level)};
}

engine::AnalyticsFileContent File(std::vector<engine::AnalyticsLine> lines) {
    return {std::move(lines), 0, true};
}

TEST(BalanceReportTest, SumsEachLevelBySkillAndForEveryone) {
    BalanceReport r;
    r.AddArm("base",
             {File({Level("a", "novice", 1, false), Level("a", "novice", 1, true, 50, 6, 120)}),
              File({Level("b", "expert", 1, true, 150, 6, 30), {"t", "b", "GameLevel", "Win", "level_1"}})});
    ASSERT_EQ(r.arms.size(), 1u);
    const BalanceReport::Arm& arm = r.arms[0];
    EXPECT_EQ(arm.players, 2);
    const auto& novice = arm.bySkill.at("novice").at(1);
    EXPECT_EQ(novice.plays, 2);
    EXPECT_EQ(novice.wins, 1);
    EXPECT_DOUBLE_EQ(novice.WinRate(), 0.5);
    // The lost play left 100 and the won one 50. Counting both would give 75 as a mean or 150 as a
    // sum.
    EXPECT_DOUBLE_EQ(novice.timeLeftAtWin, 50) << "only wins count for the clock left";
    EXPECT_EQ(novice.revives, 2);
    EXPECT_EQ(novice.finds, 12);
    EXPECT_DOUBLE_EQ(novice.seconds, 180);
    EXPECT_EQ(arm.all.at(1).plays, 3);
    EXPECT_EQ(arm.all.at(1).wins, 2);
}

TEST(BalanceReportTest, TornOrForeignLinesAreSkippedAndCounted) {
    BalanceReport r;
    // The first four lines must add nothing to the levels, yet only two of them raise the skipped
    // count. The incomplete first line names level 2, so a second entry in `all` would mean that
    // it had been let in.
    r.AddArm("base", {File({{"t", "a", "Event", "Playtest", "profile=novice level=2 result=win"},
                            {"t", "a", "Event", "Playtest", int64_t{7}},
                            {"t", "a", "Event", "PlaytestDay", "day=0 level=3"},
                            {"t", "a", "Event", "Other", "level=3"},
                            Level("a", "novice", 1, true)})});
    EXPECT_EQ(r.arms[0].skippedLines, 2);
    EXPECT_EQ(r.arms[0].all.size(), 1u);
}

TEST(BalanceReportTest, TheFunnelKeepsAPlayerWhoStoppedAtTheirLastLevel) {
    BalanceReport r;
    // Day 1 ends at levels 3, 2 and 1 for a, b and c, so one of four players reached level 3. On
    // day 2 a is at 5 and c at 4, while b keeps the 2 from day 1: three of four reached level 2,
    // two reached level 4 and none level 6.
    r.AddArm("base", {File({Day("a", 1, 3), Day("a", 2, 5)}), File({Day("b", 1, 2)}),
                      File({Day("c", 1, 1), Day("c", 2, 4)}), File({Level("d", "casual", 1, true)})});
    const BalanceReport::Arm& arm = r.arms[0];
    EXPECT_EQ(arm.players, 4);
    EXPECT_DOUBLE_EQ(arm.Reached(1, 1), 0.75) << "d wrote no day: it counts as a player who reached nothing";
    EXPECT_DOUBLE_EQ(arm.Reached(1, 3), 0.25);
    EXPECT_DOUBLE_EQ(arm.Reached(2, 2), 0.75) << "b stopped on day 1 at level 2";
    EXPECT_DOUBLE_EQ(arm.Reached(2, 4), 0.5);
    EXPECT_DOUBLE_EQ(arm.Reached(2, 6), 0);
}

TEST(BalanceReportTest, FlagsADropOfMoreThanTwentyPointsAndLevelsWonEasily) {
    // Level 1: all 10 win with 150 of 200 s left; level 2: 7 of 10 (a drop of 30 points);
    // level 3: 5 of 10 (a drop of 20: not more than 20); level 4 has too few plays to judge.
    std::vector<engine::AnalyticsLine> lines;
    for (int i = 0; i < 10; ++i) {
        lines.push_back(Level("a", "casual", 1, true, 150));
        lines.push_back(Level("a", "casual", 2, i < 7, 40));
        lines.push_back(Level("a", "casual", 3, i < 5, 40));
    }
    // Four losses are a 0% win rate, 50 points below level 3. Without a minimum number of plays
    // this would raise a third flag.
    for (int i = 0; i < 4; ++i)
        lines.push_back(Level("a", "casual", 4, false));
    BalanceReport r;
    r.AddArm("base", {File(lines)});
    const auto& flags = r.arms[0].flags;
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_EQ(flags[0].level, 1);
    EXPECT_EQ(flags[0].why, "too easy: 100% win with 75% of the clock left");
    EXPECT_EQ(flags[1].level, 2);
    EXPECT_EQ(flags[1].why, "too hard: win rate 70%, 30 points below level 1");
}

TEST(BalanceReportTest, ThePageShowsBothArmsAndNamesCannotBreakOutOfIt) {
    BalanceReport r;
    r.AddArm("base", {File({Level("a", "novice", 1, true)})});
    // An arm's name ends up in the page, and this one would close a script element early if it
    // were written there as it is.
    r.AddArm("</script><b>x", {File({Level("b", "novice", 1, false)})});
    std::string html = r.Html("/*lib*/");
    EXPECT_NE(html.find("/*lib*/"), std::string::npos);
    // The search includes the `<b>` because the page may well hold closing script tags of its own.
    EXPECT_EQ(html.find("</script><b>"), std::string::npos);
    EXPECT_NE(html.find("chart-compare-winRate"), std::string::npos);
    EXPECT_NE(html.find("chart-winRate-1"), std::string::npos);
    EXPECT_NE(html.find("id=\"readback\""), std::string::npos);
}

} // namespace
