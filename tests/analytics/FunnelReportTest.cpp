/*
 * Builds a FunnelReport from hand-written analytics lines and checks first the totals it gathers,
 * then the HTML page it writes. The expected tables are compared as whole vectors, so their order
 * is tested along with the counts.
 */
#include "analytics/FunnelReport.h"

#include <gtest/gtest.h>

namespace {

// The timestamp is fixed because no test looks at it. Only run matters for grouping: lines with
// "r1" and "r2" count as two runs.
engine::AnalyticsLine Line(const std::string& event, const std::string& key, const std::string& value,
                           const std::string& run = "r1") {
    return {"2026-01-01T10:00:00.000Z", run, event, key, value};
}

TEST(FunnelReportTest, CountsLevelsAdsVideosAndMilestones) {
    std::vector<engine::AnalyticsLine> lines = {
        {"t", "r1", "FirstEvent", "Game", int64_t{1}},
        Line("FirstGame", "Event", "GetTarget_1"),
        Line("FirstGame", "Event", "ClickStart_1"),
        Line("GameLevel", "Start", "level_10"),
        Line("GameLevel", "Start", "level_2"),
        Line("GameLevel", "Fail", "level_2"),
        Line("GameLevel", "Start", "level_2", "r2"),
        Line("GameLevel", "Win", "level_2", "r2"),
        Line("GameLevel", "Start", "level_x"),
        Line("Show_Interstitial", "Interstitial", ""),
        Line("Show_Interstitial", "Interstitial", "Win"),
        Line("Show_Interstitial", "Interstitial", "Win"),
        Line("Show_Advert", "Advert", "AddHint"),
        Line("Advert_Reward", "Advert", "AddHint"),
    };
    FunnelReport r = FunnelReport::FromLines(lines);
    // Level 2 has two starts, one in each run, plus one win and one fail. It comes before level
    // 10, so levels sort as numbers and not as text. "level_x" has no number and gets no row,
    // though it still counts among the 14 events.
    EXPECT_EQ(r.levels, (std::vector<FunnelReport::Level>{{2, 2, 1, 1}, {10, 1, 0, 0}}));
    // The larger count comes first, and an empty name is listed as "(unnamed)".
    EXPECT_EQ(r.interstitials, (FunnelReport::Counts{{"Win", 2}, {"(unnamed)", 1}}));
    EXPECT_EQ(r.rewardedShown, (FunnelReport::Counts{{"AddHint", 1}}));
    EXPECT_EQ(r.rewardedCompleted, (FunnelReport::Counts{{"AddHint", 1}}));
    // With equal counts the names decide the order, so ClickStart_1 comes first although its line
    // was fed second.
    EXPECT_EQ(r.milestones, (FunnelReport::Counts{{"ClickStart_1", 1}, {"GetTarget_1", 1}}));
    EXPECT_EQ(r.events, 14);
    EXPECT_EQ(r.runs, 2);
}

TEST(FunnelReportTest, ThePageCarriesTheLibraryAndNamesCannotBreakOutOfIt) {
    FunnelReport r = FunnelReport::FromLines({Line("Show_Interstitial", "Interstitial", "</script><b>x")});
    std::string html = r.Html("/*the library*/");
    EXPECT_NE(html.find("<script>/*the library*/</script>"), std::string::npos);
    EXPECT_EQ(html.find("</script><b>"), std::string::npos);
    EXPECT_NE(html.find("&lt;/script&gt;&lt;b&gt;x"), std::string::npos);
    // Inside the script data the "<" is written as a JavaScript escape, so the name can't end the
    // script element, yet it reads back as the same text.
    EXPECT_NE(html.find("\\u003c/script>"), std::string::npos);
    EXPECT_NE(html.find(", 0 levels."), std::string::npos);
}

} // namespace
