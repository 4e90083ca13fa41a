/*
 * Checks the size chosen for a new window: an asked size first, then a remembered one if usable,
 * else the 9:16 fit to the display.
 */
#include "engine/window/WindowSize.h"

#include <gtest/gtest.h>

using engine::ChooseWindowSize;
using engine::FitPortrait;
using engine::WindowSize;

TEST(WindowSizeTest, TheWindowIsTheLargest916ShapeWithinMostOfTheDisplay) {
    struct Case {
        int width, height;
        WindowSize expected;
    };
    // Expected sizes are whole steps of 9 x 16. For a height of 1040, 55 steps give 495 x 880,
    // while 56 would be 896 high, above 85 percent (884).
    const Case cases[] = {
        {1920, 1040, {495, 880}},   // a 1080p desktop less its panel: height decides
        {1080, 1920, {918, 1632}},  // a portrait 1080 x 1920 screen
        {3840, 2110, {1008, 1792}}, // 4K
        {1000, 2000, {846, 1504}},  // narrow and tall: width decides
        {200, 300, {180, 320}},     // never below the window's minimum
    };
    for (const Case& c : cases) {
        WindowSize s = FitPortrait(c.width, c.height);
        EXPECT_EQ(s, c.expected) << c.width << "x" << c.height;
        EXPECT_EQ(s.width * 16, s.height * 9);
    }
}

TEST(WindowSizeTest, AnAskedSizeWinsAndARememberedOneOnlyWhileItFits) {
    const WindowSize fitted = FitPortrait(1920, 1040);
    EXPECT_EQ(ChooseWindowSize(WindowSize{540, 960}, WindowSize{700, 900}, 1920, 1040),
              (WindowSize{540, 960}));
    EXPECT_EQ(ChooseWindowSize(std::nullopt, WindowSize{700, 900}, 1920, 1040), (WindowSize{700, 900}));
    // Too tall for the display, as the next one is too small, so both give way to the fitted size.
    EXPECT_EQ(ChooseWindowSize(std::nullopt, WindowSize{1100, 1900}, 1920, 1040), fitted);
    EXPECT_EQ(ChooseWindowSize(std::nullopt, WindowSize{10, 10}, 1920, 1040), fitted);
    EXPECT_EQ(ChooseWindowSize(std::nullopt, std::nullopt, 1920, 1040), fitted);
}
