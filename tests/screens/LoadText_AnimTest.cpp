/*
 * Drives a label through hand-ticked frames and checks the text after each one. The animation
 * shows the first seven characters, adds one at a time and starts over before the full text
 * appears. No real time passes, so the results depend on the frame lengths alone.
 */
#include "screens/LoadText_Anim.h"

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/widgets/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class LoadTextAnimTest : public ::testing::Test {
protected:
    // Time is global and would carry over from one test to the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    LoadText_Anim* MakeLabel(const std::string& text) {
        GameObject* g = scene.CreateObject("Label");
        // Run reads the label made last.
        label = g->AddComponent<Text>();
        label->SetText(text);
        return g->AddComponent<LoadText_Anim>();
    }
    // The label after each of `count` frames of `dt` seconds.
    std::vector<std::string> Run(int count, float dt) {
        std::vector<std::string> shown;
        for (int i = 0; i < count; ++i) {
            loop.Tick(dt);
            shown.push_back(label->text());
        }
        return shown;
    }

    Scene scene;
    FrameLoop loop{scene};
    Text* label = nullptr;
};

} // namespace

TEST_F(LoadTextAnimTest, GrowsOneCharacterAtATimeAndStartsOverBeforeTheWholeText) {
    auto* anim = MakeLabel("ABCDEFGHIJ");
    anim->speed = 1; // half a character a frame of 0.5 s
    // Each length lasts two frames: 7, 8, 9, then 7 again, and never 10.
    std::vector<std::string> expected = {"ABCDEFG",   "ABCDEFG",   "ABCDEFGH", "ABCDEFGH",
                                         "ABCDEFGHI", "ABCDEFGHI", "ABCDEFG",  "ABCDEFG"};
    EXPECT_EQ(Run(8, 0.5f), expected);
}

TEST_F(LoadTextAnimTest, DefaultsAddOneCharacterEveryFiveSeconds) {
    MakeLabel("Loading the heap");
    auto shown = Run(330, 1.0f / 60); // 5.5 s
    // Index 269 is the 270th frame, so the two samples lie on either side of 5 s.
    EXPECT_EQ(shown[269], "Loading"); // 4.5 s
    EXPECT_EQ(shown[329], "Loading ");
}

TEST_F(LoadTextAnimTest, CutsWholeCharactersOfNonLatinText) {
    MakeLabel("正在加载游戏内容请稍候");
    loop.Tick(0.1f);
    EXPECT_EQ(label->text(), "正在加载游戏内");
}

TEST_F(LoadTextAnimTest, TextNoLongerThanTheShownStartStaysWhole) {
    // Seven characters is the edge, where nothing is left to add.
    for (const std::string text : {"Hi", "Seven!!", ""}) {
        MakeLabel(text);
        for (const auto& shown : Run(20, 0.5f))
            EXPECT_EQ(shown, text);
    }
}
