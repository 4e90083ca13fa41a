/*
 * Runs four small UI effects (a scale pulse, a counting label and two fliers) on a hand-stepped
 * frame loop and compares what they show after known amounts of time. Each test puts the component
 * on an object in the fixture's scene, starts it by activation or by its init call, then ticks
 * fixed steps so that the expected values can be worked out by hand. The clock, the random
 * generator and the current scene are global state, so the fixture sets them up before each test.
 */
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Text.h"
#include "ui/AddItem_Anim_2.h"
#include "ui/AddStar_Anim_2.h"
#include "ui/Scale_Anim.h"
#include "ui/UI_TextAnim.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        // A fixed seed makes the scatter repeat from run to run, so the check that two stars start
        // at different x cannot fail by chance.
        Random::Seed(7);
        Scene::SetCurrent(&scene);
    }
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        Time::Reset();
    }
    // The default step of 0.125 s is a power of two, so sums of it are exact in float and whole
    // sequences can be compared with plain equality.
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i)
            loop.Tick(dt);
    }

    // Declaration order matters: the loop is built from the scene and the tweens from the loop,
    // and they are torn down in reverse.
    Scene scene;
    FrameLoop loop{scene};
    TweenManager tweens{loop};
};

} // namespace

TEST_F(EffectsTest, ScaleAnimStepsAwayFromItsEndFirstAndSwingsBetweenTheBounds) {
    struct Case {
        float start, end;
        std::vector<float> frames;
    };
    // Steps of 2 * 0.125 = 0.25 a frame.
    const Case cases[] = {
        {1, 1.5f, {0.75f, 1, 1.25f, 1.5f, 1.25f, 1, 1.25f}},
        {1.5f, 1, {1.75f, 1.5f, 1.25f, 1, 1.25f, 1.5f, 1.25f}},
        {1, 1, {0.75f, 1, 1.25f, 1, 1.25f, 1}},
    };
    // From 1 to 1.5 the first step goes down to 0.75; the scale then climbs to 1.5, turns, falls
    // to 1 and turns again. With both bounds at 1 it still moves, between 1 and 1.25.
    for (const Case& c : cases) {
        GameObject* go = scene.CreateObject("Pulse");
        // Kept inactive until the bounds and speed are set, so the pulse starts with them.
        go->SetActive(false);
        auto* pulse = go->AddComponent<Scale_Anim>();
        pulse->startScale = c.start;
        pulse->endScale = c.end;
        pulse->scaleSpeed = 2;
        go->SetActive(true);
        EXPECT_FLOAT_EQ(go->localScale().x, c.start);
        std::vector<float> seen;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Frames(1);
            seen.push_back(go->localScale().x);
        }
        EXPECT_EQ(seen, c.frames) << c.start << " to " << c.end;
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_FLOAT_EQ(pulse->curScale, c.start);
    }
}

TEST_F(EffectsTest, TextAnimCountsFromZeroTowardItsEndAndStopsThere) {
    GameObject* go = scene.CreateObject("Score");
    auto* label = go->AddComponent<Text>();
    auto* count = go->AddComponent<UI_TextAnim>();
    // The first number is shown as it is, but the count starts from 0: 450 in 10 steps is 45 a
    // step, so "# 500" is followed by "# 45".
    count->Init(500, 450, "# ", 10, 0);
    std::vector<std::string> seen{label->text()};
    // One frame more than the ten steps, to show that the label holds at 450 and does not run on
    // to 495.
    for (int i = 0; i < 11; ++i) {
        Frames(1, 0.06f); // more than the 0.05 s step
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"# 500", "# 45", "# 90", "# 135", "# 180", "# 225", "# 270",
                                              "# 315", "# 360", "# 405", "# 450", "# 450"}));
    EXPECT_FALSE(count->isAnim);
    EXPECT_EQ(count->animNum, 11);
}

TEST_F(EffectsTest, TextAnimOfFractionsShowsShortestDecimals) {
    GameObject* go = scene.CreateObject("Score");
    auto* label = go->AddComponent<Text>();
    auto* count = go->AddComponent<UI_TextAnim>();
    // 7.5 in three steps is 2.5 a step; the second value prints as "5", with no ".0".
    count->Init(0.5f, 7.5f, "", 3, 1);
    std::vector<std::string> seen{label->text()};
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.06f);
        seen.push_back(label->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0.5", "2.5", "5", "7.5", "7.5"}));
}

TEST_F(EffectsTest, TextAnimWaitsLongerThanItsIntervalBetweenSteps) {
    GameObject* go = scene.CreateObject("Score");
    auto* label = go->AddComponent<Text>();
    go->AddComponent<UI_TextAnim>()->Init(0, 30, "", 3, 0);
    Frames(1, 0.05f); // not more than the interval yet
    EXPECT_EQ(label->text(), "0");
    // The two frames add up to 0.1 s, yet one step of 30 / 3 = 10 is taken, not two.
    Frames(1, 0.05f);
    EXPECT_EQ(label->text(), "10");
}

TEST_F(EffectsTest, ItemFlierLandsThenIsDestroyedBeforeItsCallback) {
    GameObject* go = scene.CreateObject("Flier");
    // A raw pointer would dangle once the object is gone, while the handle then tests false.
    Handle<GameObject> handle = go;
    bool destroyingAtCallback = false;
    int calls = 0;
    go->AddComponent<AddItem_Anim_2>()->Init({0, 0, 0}, {100, 50, 0}, 0.5f, [&] {
        ++calls;
        destroyingAtCallback = handle->IsDestroying();
        EXPECT_EQ(handle->position(), Vec3(100, 50, 0));
    });
    // 0.375 s of the 0.5 s flight; the next two frames carry it to 0.625 s.
    Frames(3);
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(destroyingAtCallback);
    EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, StarFlierScattersItsStartAndCallsBackBeforeItGoes) {
    GameObject* counter = scene.CreateObject("Counter");
    std::vector<Vec3> starts;
    int calls = 0;
    for (int i = 0; i < 20; ++i) {
        GameObject* go = scene.CreateObject("Star");
        go->SetLocalScale({0, 0, 0});
        Handle<GameObject> handle = go;
        go->AddComponent<AddStar_Anim_2>()->OnAnimInit({500, 800, 3}, {0, 0, 0}, counter, [&calls, handle] {
            ++calls;
            // The reverse of the item flier's order: here the object is not yet marked for
            // destruction when the callback runs.
            EXPECT_TRUE(handle && !handle->IsDestroying());
        });
        EXPECT_EQ(go->parent(), counter);
        EXPECT_EQ(go->localScale(), Vec3(1, 1, 1));
        starts.push_back(go->position());
    }
    for (const Vec3& p : starts) {
        EXPECT_LE(std::abs(p.x - 500), 150);
        EXPECT_LE(std::abs(p.y - 800), 150);
        EXPECT_EQ(p.z, 3);
    }
    EXPECT_NE(starts[0].x, starts[1].x);
    Frames(2);
    EXPECT_EQ(calls, 20);
    EXPECT_EQ(counter->childCount(), 0);
}
