/*
 * Checks how UI_Config formats the current time and measures the time since a stored stamp, and
 * how UserData builds on that for its day marks and login run. The clock is fixed by the fixture
 * and moves only when a test advances or fixes it, so the expected values are exact.
 */
#include "ProfileFixture.h"
#include "core/UI_Config.h"
#include "profile/UserData.h"

TEST_F(ProfileTest, TodayAndNowUseTheInvariantPatterns) {
    EXPECT_EQ(UI_Config::GetToday(), "2024-03-07");
    EXPECT_EQ(UI_Config::GetTodayTime(), "2024-03-07-09:05:30");
}

TEST_F(ProfileTest, ElapsedTimeOfAStamp) {
    UserData::SetTodayTime("power");
    engine::WallClock::Advance(90);
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("power")), 90);
    EXPECT_EQ(UI_Config::GetTimeDifference(UserData::GetTodayTime("power")), 90);
    // A stamp that was never set reads as 2011-11-11. From there to the fixed start are 4500 whole
    // days or 388,800,000 seconds, well above both limits.
    EXPECT_GT(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("never")), 300000000);
    EXPECT_GT(UI_Config::GetTimeDifference_Days(UserData::GetTodayTime("never")), 3650);
}

TEST_F(ProfileTest, WholeDaysTruncate) {
    const std::string stamp = UI_Config::GetTodayTime();
    struct Case {
        int seconds;
        // Days are cut toward zero, not rounded down: 86399 seconds before the stamp is 0 days,
        // and a full 86400 before it is -1.
        int days;
    } cases[] = {{47 * 3600 + 59 * 60, 1}, {48 * 3600, 2}, {86399, 0}, {-86399, 0}, {-86400, -1}};
    for (auto c : cases) {
        // The clock goes back to the start for each row, since the advances would otherwise add
        // up.
        engine::WallClock::Fix(kStart);
        engine::WallClock::Advance(c.seconds);
        EXPECT_EQ(UI_Config::GetTimeDifference_Days(stamp), c.days) << c.seconds;
    }
}

TEST_F(ProfileTest, AStampInTheFutureGivesANegativeTime) {
    engine::WallClock::Advance(3600);
    UserData::SetTodayTime("SpecialOffer");
    engine::WallClock::Fix(kStart);
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("SpecialOffer")), -3600);
}

TEST_F(ProfileTest, TextThatIsNoStampCountsAsNoTime) {
    // The month and day lack their leading zeros, so the text does not match the stamp pattern.
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds("2024-3-7-09:05:30"), 0);
    EXPECT_EQ(UI_Config::GetTimeDifference_Days(""), 0);
}

TEST_F(ProfileTest, StampIsRewrittenOnlyWhenTheSecondChanges) {
    UserData::SetTodayTime("InfinitePower");
    EXPECT_FALSE(UserData::IsPassDayTime("InfinitePower"));
    // The comparison goes down to the second, so one second is enough.
    engine::WallClock::Advance(1);
    EXPECT_TRUE(UserData::IsPassDayTime("InfinitePower"));
}

TEST_F(ProfileTest, LoginRunSurvivesLessThanTwoDaysApart) {
    struct Case {
        int gapSeconds;
        int runAfter;
    } cases[] = {{47 * 3600, 3}, {48 * 3600, 1}};
    for (auto c : cases) {
        // Running SetUp again gives each row an empty profile and the start time. After 47 hours
        // one whole day has passed and the run grows from 2 to 3; after 48 hours it is two days
        // and the run restarts at 1.
        SetUp();
        UserData::SetContinuousLoginDays(2);
        engine::WallClock::Advance(c.gapSeconds);
        UserData::AddContinuousLoginDays();
        EXPECT_EQ(UserData::GetContinuousLoginDays(), c.runAfter) << c.gapSeconds;
        EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("ContinuousLogin")), 0);
    }
}
