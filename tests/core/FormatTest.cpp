/*
 * Pins down the texts and figures that UI_Config derives from plain numbers: clock times,
 * shortened money, scores, angles, field of view and durations. The Format tests call static
 * functions with no fixture. LevelFigures and DurationText build the application root first,
 * because their results depend on the stored level or on the loaded language texts.
 */
#include "CoreFixture.h"
#include "profile/UserData.h"

#include <cmath>

// Fractions of a second are cut off, so 59.9 shows 59. Minutes and hours do not wrap: 90000
// seconds are 1500 minutes or 25 hours. Very large times stop at 9999:59:59, which is 599999:59 in
// minutes.
TEST(Format, ClockTexts) {
    struct Case {
        float seconds;
        const char* minute;
        const char* hour;
    } cases[] = {
        {1800, "30:00", "00:30:00"},
        {59.9f, "00:59", "00:00:59"},
        {3600, "60:00", "01:00:00"},
        {3725, "62:05", "01:02:05"},
        {90000, "1500:00", "25:00:00"},
        {0, "00:00", "00:00:00"},
        // No time left, or a clock set far back, never shows a sign or a wrapped number.
        {-5, "00:00", "00:00:00"},
        {-2.2e9f, "00:00", "00:00:00"},
        {NAN, "00:00", "00:00:00"},
        {2.2e9f, "599999:59", "9999:59:59"},
        {366 * 86400.0f, "527040:00", "8784:00:00"},
    };
    for (auto c : cases) {
        EXPECT_EQ(UI_Config::GetTimeText_Minute(c.seconds), c.minute) << c.seconds;
        EXPECT_EQ(UI_Config::GetTimeText_Hour(c.seconds), c.hour) << c.seconds;
    }
    EXPECT_EQ(UI_Config::GetTimeText_Second(7.9f), "07");
    EXPECT_EQ(UI_Config::GetTimeText_Second(-1), "00");
    EXPECT_EQ(UI_Config::GetLevelText(123), "123");
    EXPECT_EQ(UI_Config::GetLevelText(-5), "-05");
}

// Decimals are cut, not rounded: 1234567.891 with three gives 1.234M. Zeros at the end are
// dropped, so 1005 becomes 1K. Yet 999.996 already counts as 1000 and takes the unit.
TEST(Format, ShortMoneyFormat) {
    struct Case {
        double num;
        int decimal;
        const char* text;
    } cases[] = {
        {0, 2, "0"},        {999, 2, "999"},       {999.5, 2, "999"},          {999.996, 2, "1K"},
        {1000, 2, "1K"},    {1234, 2, "1.23K"},    {1200, 2, "1.2K"},          {1005, 2, "1K"},
        {1234, 0, "1K"},    {1500, 1, "1.5K"},     {-1500, 2, "-1.5K"},        {2500000, 2, "2.5M"},
        {1000000, 2, "1M"}, {1050000, 2, "1.05M"}, {1234567.891, 3, "1.234M"}, {7.2e9, 2, "7.2B"},
        {3e12, 2, "3T"},    {1e15, 2, "1E+15"},    {1.5e18, 2, "1.5E+18"},     {1234, 5, "1.234K"},
        {-0.001, 2, "0"},   {1000.125, 3, "1K"},
    };
    for (auto c : cases)
        EXPECT_EQ(UI_Config::OnNumConversions(c.num, c.decimal), c.text) << c.num;
}

// Text that is not wholly a number, such as 12abc, gives an empty result.
TEST(Format, ShortMoneyFormatOfTextAndLargeIntegers) {
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("1234.5"), 2), "1.23K");
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("-1500"), 1), "-1.5K");
    EXPECT_EQ(UI_Config::OnNumConversions(std::string("12abc"), 2), "");
    // Integers beyond a double's precision keep their exact digits.
    EXPECT_EQ(UI_Config::OnNumConversions(18446744073709551615ull, 3), "18.446E+18");
    EXPECT_EQ(UI_Config::OnNumConversions(999ull, 2), "999");
}

TEST(Format, GameFigures) {
    EXPECT_EQ(UI_Config::GetPlayerAddScore(3, 45.5f), 44);
    EXPECT_EQ(UI_Config::GetPlayerAddScore(3, 75.9f), 15);
    EXPECT_EQ(UI_Config::GetResultStarNum(59.9f), 6);
    EXPECT_EQ(UI_Config::GetResultStarNum(0), 1);
    std::map<int, int> dic{{3, 1}, {5, 4}, {9, 8}};
    // The result is the first key whose value is above the number: for 2, the value 1 is passed
    // over and 4 gives key 5. An equal value does not count, so 8 finds nothing and gives -1.
    EXPECT_EQ(UI_Config::GetDicKey(2, dic), 5);
    EXPECT_EQ(UI_Config::GetDicKey(8, dic), -1);
}

// A cross product along positive z keeps the angle, one along negative z gives 360 minus it.
// Parallel vectors have a zero product and come out as 360, not 0.
TEST(Format, Angle360TurnsByTheCrossProductsSide) {
    EXPECT_NEAR(UI_Config::Angle_360({1, 0, 0}, {0, 1, 0}), 90.0f, 1e-4f);
    EXPECT_NEAR(UI_Config::Angle_360({1, 0, 0}, {0, -1, 0}), 270.0f, 1e-4f);
    EXPECT_NEAR(UI_Config::Angle_360({1, 0, 0}, {1, 0, 0}), 360.0f, 1e-4f);
}

// The expected angles stay at 60 up to a height to width ratio of 1.3 and then grow by 18.75 per
// unit of ratio: 1000x2000 gives 60 + 0.7 * 18.75 = 73.125.
TEST(Format, FieldOfViewWidensForTallScreens) {
    struct Case {
        float w, h, fov;
    } cases[] = {{1000, 1300, 60.0f}, {1920, 1080, 60.0f}, {1080, 1920, 68.958f}, {1000, 2000, 73.125f}};
    for (auto c : cases)
        EXPECT_NEAR(UI_Config::GetFieldOfView(c.w, c.h), c.fov, 1e-3f) << c.w << "x" << c.h;
}

class LevelFigures : public CoreTest {};

TEST_F(LevelFigures, GrowWithTheCurrentLevel) {
    struct Case {
        int level, types, sum;
    } cases[] = {{1, 6, 62}, {20, 12, 100}, {74, 30, 100}, {75, 30, 100}, {200, 30, 100}};
    for (auto c : cases) {
        // The figures take no argument and read the level from the profile, so it is stored first.
        UserData::SetRecentLevel(c.level);
        EXPECT_EQ(UI_Config::GetLevelModelTypeNum(), c.types) << c.level;
        EXPECT_EQ(UI_Config::GetLevelModelSum(), c.sum) << c.level;
    }
}

class DurationText : public CoreTest {
protected:
    // Short unit texts replace the loaded ones, so the expectations hold in any language. The base
    // has to run first, as it creates config.
    void SetUp() override {
        CoreTest::SetUp();
        config->langtxt["txt_unit_day"] = "d";
        config->langtxt["txt_unit_hour"] = "h";
        config->langtxt["txt_unit_minute"] = "m";
        config->langtxt["txt_unit_second"] = "s";
    }
};

TEST_F(DurationText, InWords) {
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit; units that are zero are left out.
    EXPECT_EQ(UI_Config::OnTimeText(90061), "1d1h1m1s");
    EXPECT_EQ(UI_Config::OnTimeText(3600), "1h");
    EXPECT_EQ(UI_Config::OnTimeText(86400), "1d");
    EXPECT_EQ(UI_Config::OnTimeText(59), "59s");
    EXPECT_EQ(UI_Config::OnTimeText(0), "");
    EXPECT_EQ(UI_Config::OnTimeText_1(5), "5s");
    EXPECT_EQ(UI_Config::OnTimeText_1(-1), "");
    EXPECT_EQ(UI_Config::OnTimeText_2(125), "2m");
    EXPECT_EQ(UI_Config::OnTimeText_3(86400), "24h");
    EXPECT_EQ(UI_Config::OnTimeText_3(-1), "0h");
    EXPECT_EQ(UI_Config::OnTimeText_3(-3600), "");
    EXPECT_EQ(UI_Config::OnTimeText_4(172800), "2 d ");
}
