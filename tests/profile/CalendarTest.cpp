/*
 * Checks the calendar arithmetic behind timers and daily runs: UserData stores named stamps as
 * text, and UI_Config turns a stamp into the time elapsed until now. The fixture fixes the wall
 * clock at 2024-03-07 09:05:30, and tests move it by hand, so no result depends on real time.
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
    // A name never stamped reads as a date in 2011, 4500 days or 388.8 million seconds back, so a
    // timer that never ran counts as long over.
    EXPECT_GT(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("never")), 300000000);
    EXPECT_GT(UI_Config::GetTimeDifference_Days(UserData::GetTodayTime("never")), 3650);
}

// Part days are cut towards zero on both sides: 47 h 59 min gives 1, and -86399 s gives 0 where
// rounding down would give -1.
TEST_F(ProfileTest, WholeDaysTruncate) {
    const std::string stamp = UI_Config::GetTodayTime();
    struct Case {
        int seconds;
        int days;
    } cases[] = {{47 * 3600 + 59 * 60, 1}, {48 * 3600, 2}, {86399, 0}, {-86399, 0}, {-86400, -1}};
    for (auto c : cases) {
        engine::WallClock::Fix(kStart);
        engine::WallClock::Advance(c.seconds);
        EXPECT_EQ(UI_Config::GetTimeDifference_Days(stamp), c.days) << c.seconds;
    }
}

TEST_F(ProfileTest, AClockSetBackAndForwardAgainCountsNeitherJump) {
    const auto elapsed = [](const char* name) {
        return UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime(name));
    };
    // The longest jump is 2,175,984,000 s, too much for a 32-bit int, and takes the clock to 1955,
    // before the Unix epoch.
    const struct {
        const char* name;
        int64_t back;
    } cases[] = {{"a day", 86400}, {"ten years", 10LL * 365 * 86400}, {"69 years", 69LL * 365 * 86400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh profile and clock.
        SetUp();
        UserData::SetTodayTime("power");
        UserData::SetTodayTime("SpecialOffer");
        engine::WallClock::Advance(600);
        // Set back while away: the stamps go back with the clock and the time away counts nothing.
        engine::WallClock::Advance(-c.back);
        EXPECT_EQ(elapsed("power"), 0);
        EXPECT_EQ(elapsed("SpecialOffer"), 0);
        engine::WallClock::Advance(30);
        EXPECT_EQ(elapsed("power"), 30);
        // Set right again: the clock's own jump counts nothing, and the timers stand where the
        // right clock says, ten minutes and a half after the stamps.
        engine::WallClock::Advance(c.back);
        EXPECT_EQ(elapsed("power"), 630);
        EXPECT_EQ(elapsed("SpecialOffer"), 630);
        // Time away after that counts as it always did.
        engine::WallClock::Advance(3600);
        EXPECT_EQ(elapsed("power"), 4230);
    }
}

TEST_F(ProfileTest, TextThatIsNoStampCountsAsNoTime) {
    // Month and day need two digits.
    EXPECT_EQ(UI_Config::GetTimeDifference_Seconds("2024-3-7-09:05:30"), 0);
    EXPECT_EQ(UI_Config::GetTimeDifference_Days(""), 0);
}

TEST_F(ProfileTest, StampIsRewrittenOnlyWhenTheSecondChanges) {
    UserData::SetTodayTime("InfinitePower");
    // Despite the name, the comparison goes down to the second, not the day.
    EXPECT_FALSE(UserData::IsPassDayTime("InfinitePower"));
    engine::WallClock::Advance(1);
    EXPECT_TRUE(UserData::IsPassDayTime("InfinitePower"));
}

TEST_F(ProfileTest, LoginRunSurvivesLessThanTwoDaysApart) {
    struct Case {
        int gapSeconds;
        int runAfter;
    } cases[] = {{47 * 3600, 3}, {48 * 3600, 1}};
    // The gap is cut to whole days: 47 h is one day and extends the run from 2 to 3, while 48 h is
    // two and starts again at 1.
    for (auto c : cases) {
        SetUp();
        UserData::SetContinuousLoginDays(2);
        engine::WallClock::Advance(c.gapSeconds);
        UserData::AddContinuousLoginDays();
        EXPECT_EQ(UserData::GetContinuousLoginDays(), c.runAfter) << c.gapSeconds;
        EXPECT_EQ(UI_Config::GetTimeDifference_Seconds(UserData::GetTodayTime("ContinuousLogin")), 0);
    }
}
