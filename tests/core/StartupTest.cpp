/*
 * Follows the application root from start-up through its first frame, pauses, clock changes and
 * long runs of frames. Two clocks are driven separately: Frames advances game time, while
 * WallClock moves the real-time clock that the day and the time away are measured by. What the
 * root does is read back from UserData, which holds the timers, counters and time stamps.
 */
#include "CoreFixture.h"
#include "core/StaticData.h"
#include "profile/UserData.h"

// No frame has run yet, so all of this comes from building the fixture.
TEST_F(CoreTest, StartUpMarksTheFirstLoginAndIsDone) {
    EXPECT_EQ(UI_Config::Instance(), config);
    EXPECT_TRUE(UI_Config::IsLoadedDone());
    EXPECT_TRUE(engine::Device::keepAwake());
    EXPECT_EQ(UserData::GetFirstLoginGame(), 1);
    EXPECT_EQ(UserData::GetTodayTime("power"), "2024-03-07-09:05:30");
    ASSERT_TRUE(config->stageCache);
    EXPECT_EQ(config->ScreenSafeArea, 0.0f);
}

TEST_F(CoreTest, TheFirstRefreshOfANewProfile) {
    Frames(1);
    EXPECT_EQ(UserData::GetToday(), "2024-03-07");
    EXPECT_EQ(UserData::GetLoginDays(), 1);
    EXPECT_EQ(UserData::GetFirstGame(), 1);
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 1);
    EXPECT_EQ(UserData::GetFreeRelive(), StaticData::freeReliveNum);
    EXPECT_EQ(UserData::GetInfinitePower(), 0.0f);
    // Ten years since the never-written stamp put the offer on a fresh showing.
    EXPECT_NEAR(UserData::GetSpecialOffer(), StaticData::specialOffer_ShowTime, 0.1f);
}

TEST_F(CoreTest, ADayThatChangesInTheForegroundWaitsForTheReturn) {
    Frames(1);
    // Each value is moved off what a new day gives, so that the reset after the return can be
    // seen.
    UserData::SetFreeRelive(0);
    UserData::SetIsSign(1);
    UserData::SetFreeDrawGoldNum(4);
    engine::WallClock::Advance(86400);
    Frames(5);
    EXPECT_EQ(UserData::GetLoginDays(), 1);
    // Going into the background does not count the day; only the return does.
    scene.SendApplicationPause(true);
    EXPECT_EQ(UserData::GetLoginDays(), 1);
    scene.SendApplicationPause(false);
    EXPECT_EQ(UserData::GetLoginDays(), 2);
    EXPECT_EQ(UserData::GetContinuousLoginDays(), 2);
    EXPECT_EQ(UserData::GetFreeRelive(), StaticData::freeReliveNum);
    EXPECT_FALSE(UserData::IsSign());
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), 0);
    EXPECT_EQ(UserData::GetToday(), "2024-03-08");
    // The same day again changes nothing.
    scene.SendApplicationPause(false);
    EXPECT_EQ(UserData::GetLoginDays(), 2);
}

TEST_F(CoreTest, TimeAwayRunsTheRealTimeTimersDown) {
    // The first refresh starts from stamps that were never written. Running it before the timers
    // are set means the time away is measured from current stamps: 600 - 250 = 350 and 1000 - 250
    // = 750.
    Frames(1);
    UserData::SetInfinitePower(600);
    UserData::SetSpecialOffer(1000);
    engine::WallClock::Advance(250);
    scene.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 350);
    EXPECT_FLOAT_EQ(UserData::GetSpecialOffer(), 750);
}

// A clock set back takes the stamps back with it, and the clock set right again counts nothing
// either; time away after that runs on as before.
TEST_F(CoreTest, AClockSetBackAndRightAgainGrantsNothing) {
    Frames(1);
    UserData::SetInfinitePower(600);
    UserData::SetSpecialOffer(1000);
    engine::WallClock::Advance(-3600);
    scene.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 600);
    EXPECT_FLOAT_EQ(UserData::GetSpecialOffer(), 1000);
    // Counted as time away, this hour would use up both timers, which hold 600 and 1000 seconds.
    engine::WallClock::Advance(3600);
    scene.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 600);
    EXPECT_FLOAT_EQ(UserData::GetSpecialOffer(), 1000);
    engine::WallClock::Advance(100);
    scene.SendApplicationPause(false);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 500);
    EXPECT_FLOAT_EQ(UserData::GetSpecialOffer(), 900);
}

TEST_F(CoreTest, ANewProfileOnAnOldClockGetsNoTimers) {
    engine::WallClock::Fix({2009, 6, 1, 12, 0, 0}); // before the never-written stamps
    Frames(1);
    EXPECT_EQ(UserData::GetInfinitePower(), 0.0f);
    EXPECT_EQ(UserData::GetSpecialOffer(), 0.0f);
}

// A long-running timer loses exactly the frames' time at any frame rate.
TEST_F(CoreTest, TimersRunOnRealTimeAtEveryFrameRate) {
    Frames(1);
    // Near 172800 a float moves in steps of 1/64 second. Taking off each frame directly would lose
    // nothing at 240 Hz, where a frame is about 0.004, and nearly double the speed at 120 Hz.
    // Every rate runs 60 seconds here, so 172740 must remain.
    for (int hz : {30, 60, 120, 144, 240}) {
        SCOPED_TRACE(hz);
        UserData::SetInfinitePower(172800);
        UserData::SetSpecialOffer(172800);
        Frames(60 * hz, 1.0f / static_cast<float>(hz));
        EXPECT_NEAR(UserData::GetInfinitePower(), 172740, 1.0f);
        EXPECT_NEAR(UserData::GetSpecialOffer(), 172740, 1.0f);
    }
}

TEST_F(CoreTest, FrameTimeRunsTheTimersAndStopsWithTheGameClock) {
    Frames(1);
    UserData::SetInfinitePower(10);
    UserData::SetSpecialOffer(10);
    Frames(60);
    EXPECT_NEAR(UserData::GetInfinitePower(), 9.0f, 1e-3f);
    EXPECT_NEAR(UserData::GetSpecialOffer(), 9.0f, 1e-3f);
    // With the game clock stopped, the frames take nothing off although five real seconds pass.
    engine::Time::SetTimeScale(0);
    engine::WallClock::Advance(5);
    Frames(60);
    EXPECT_NEAR(UserData::GetInfinitePower(), 9.0f, 1e-3f);
    // The stamps keep up, so the next refresh takes off nothing for these seconds.
    EXPECT_EQ(UserData::GetTodayTime("InfinitePower"), "2024-03-07-09:05:35");
    EXPECT_EQ(UserData::GetTodayTime("SpecialOffer"), "2024-03-07-09:05:35");
}

TEST_F(CoreTest, OnlineTimeGrowsInChunksOfJustOverASecond) {
    // Fifty frames of 0.02 make one second, which is not yet enough; the next two pass it and the
    // whole chunk is added at once. The tolerance allows for one frame more.
    Frames(50, 0.02f);
    EXPECT_EQ(UserData::GetOnlineTime(), 0.0f);
    Frames(2, 0.02f);
    EXPECT_NEAR(UserData::GetOnlineTime(), 1.0f, 0.021f);
    Frames(100, 0.02f);
    EXPECT_NEAR(UserData::GetOnlineTime(), 2.0f, 0.05f);
}
