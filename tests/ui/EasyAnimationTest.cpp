/*
 * Runs the enlarge, fade, move and rotate animations on a small scene, one frame at a time, and
 * checks the pose after each step. They share one life cycle: Play applies the start pose and
 * reports the start, frames advance the time, and a finish, a Stop or disabling the object sets
 * the end pose and reports the end. With exact frame steps the tests can name the frame on which
 * each thing happens, including the extra frame between reaching the end and finishing.
 */
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "ui/EasyAnimation_Enlarge.h"
#include "ui/EasyAnimation_Fade.h"
#include "ui/EasyAnimation_Move.h"
#include "ui/EasyAnimation_Rotate.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace EasyAnimation;

namespace {

// Frames of 0.125 s add up exactly, so a 0.5 s pass takes four frames.
constexpr float kFrame = 0.125f;

// The loop is built on the scene, so the scene must be declared first: members are constructed in
// declaration order and destroyed in reverse.
class EasyAnimationTest : public ::testing::Test {
protected:
    // Time is reached through static calls and outlives a test, so it is reset on both sides to
    // keep one test's frames out of the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // A linear Enlarge on an object of rest scale 2, counting its callbacks.
    EasyAnimation_Enlarge* MakeEnlarge(EaseActionMethod ease = EaseActionMethod::Linear) {
        window = scene.CreateObject("Window");
        // The scale is set before the component exists, so the animation can only take 2 as its
        // rest scale.
        window->SetLocalScale({2, 2, 2});
        auto* anim = window->AddComponent<EasyAnimation_Enlarge>();
        anim->easetype = ease;
        anim->addListener([this] { ++starts; }, PlayActionType::On_Start);
        anim->addListener([this] { ++ends; }, PlayActionType::On_End);
        return anim;
    }
    float ScaleX() const { return window->localScale().x; }
    void Frame() { loop.Tick(kFrame); }

    Scene scene;
    FrameLoop loop{scene};
    GameObject* window = nullptr;
    int starts = 0;
    int ends = 0;
};

} // namespace

TEST_F(EasyAnimationTest, ForwardRunGrowsToRestScaleAndFinishesOnce) {
    auto* anim = MakeEnlarge();
    anim->Play();
    EXPECT_TRUE(anim->isPlaying);
    EXPECT_EQ(starts, 1);
    // Play shows the start pose itself, without waiting for a frame. After that the scale is 2 ·
    // time / 0.5, so each 0.125 s frame adds 0.5.
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    const float expected[] = {0.5f, 1, 1.5f};
    for (float e : expected) {
        Frame();
        EXPECT_FLOAT_EQ(ScaleX(), e);
    }
    Frame(); // the pass reaches its end; the finish comes a frame later
    EXPECT_TRUE(anim->isPlaying);
    Frame();
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    // The time stops at the duration; five frames would otherwise have brought it to 0.625.
    EXPECT_FLOAT_EQ(anim->animationNowTime, 0.5f);
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, PlayDuringARunDoesNothing) {
    auto* anim = MakeEnlarge();
    anim->Play();
    Frame();
    anim->Play();
    // A restart would have counted a second start and put the scale back to 0.
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}

TEST_F(EasyAnimationTest, PlayOnAnInactiveObjectDoesNothing) {
    auto* anim = MakeEnlarge();
    window->SetActive(false);
    anim->Play();
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_EQ(starts, 0);
}

TEST_F(EasyAnimationTest, ReverseRunOfEnlargeEndsAtScaleZero) {
    auto* anim = MakeEnlarge();
    anim->isReverse = true;
    anim->Play();
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    // Three frames bring the progress to 1 and the fourth is the finish.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, ReverseIsReadEveryFrame) {
    auto* anim = MakeEnlarge();
    anim->Play();
    Frame();
    Frame(); // progress 0.5
    // The time runs on and only the shown progress is flipped, so the scale jumps from 1 to 2 · (1
    // − 0.75) = 0.5 instead of turning back smoothly.
    anim->isReverse = true;
    Frame(); // progress 0.75 shows as 0.25
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, GoAndBackTurnsJustShortOfTheEndAndReturnsToItsStart) {
    auto* anim = MakeEnlarge();
    anim->isBack = true;
    anim->Play();
    for (int i = 0; i < 4; ++i)
        Frame();
    // The fourth frame reaches 0.5 s, where the run is set back 0.01 s and its speed turned
    // negative. Starting the way back below the end keeps it from counting as finished there.
    EXPECT_FLOAT_EQ(anim->animationNowTime, 0.49f);
    EXPECT_FLOAT_EQ(anim->playSpeed, -1);
    EXPECT_FLOAT_EQ(ScaleX(), 2 * 0.49f / 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(anim->animationNowTime, 0.365f);
    int frames = 0;
    // The frame limit keeps the test from hanging should the finish not come.
    while (anim->isPlaying && frames < 20) {
        Frame();
        ++frames;
    }
    // From 0.365 the time goes to 0.24, 0.115 and −0.01, and the next frame finishes and sets it
    // to 0.
    EXPECT_EQ(frames, 4); // two more frames back, the frame that passes 0, the finish
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    EXPECT_FLOAT_EQ(anim->animationNowTime, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, ReverseGoAndBackEndsAtFullProgress) {
    auto* anim = MakeEnlarge();
    anim->isBack = true;
    anim->isReverse = true;
    anim->Play();
    for (int i = 0; i < 20 && anim->isPlaying; ++i)
        Frame();
    EXPECT_FALSE(anim->isPlaying);
    // A reversed round trip returns to the full size, ending on time 0.5, where the plain one ends
    // on time 0 and scale 0.
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_FLOAT_EQ(anim->animationNowTime, 0.5f);
}

TEST_F(EasyAnimationTest, OvershootingCurveMakesTheWindowBrieflyLarger) {
    auto* anim = MakeEnlarge(EaseActionMethod::OutBack);
    anim->Play();
    float largest = 0;
    for (int i = 0; i < 10 && anim->isPlaying; ++i) {
        Frame();
        largest = std::max(largest, ScaleX());
    }
    // Only frame times are sampled, so the true peak may be missed. The second frame, at progress
    // 0.5, gives about 1.088 · 2 = 2.18, enough to pass the 2.1 mark.
    EXPECT_GT(largest, 2.1f);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

TEST_F(EasyAnimationTest, DisablingMidRunLeavesTheEndPoseAndCallsBackOnce) {
    auto* anim = MakeEnlarge();
    anim->isReverse = true;
    anim->Play();
    Frame();
    // Disabling finishes the run on the spot: the scale jumps to 0, the end pose of a reversed
    // run, and the end callback fires. Enabling again does not resume it, since auto play is off.
    window->SetActive(false);
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    EXPECT_EQ(ends, 1);
    window->SetActive(true);
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 0);
}

TEST_F(EasyAnimationTest, LoopStartsOverWithoutCallbacksUntilStopped) {
    auto* anim = MakeEnlarge();
    anim->isLoop = true;
    anim->Play();
    for (int i = 0; i < 5; ++i)
        Frame();                  // one pass and its end frame
    // The frame that would have finished a single run starts the next pass instead, so neither
    // callback fires between passes.
    EXPECT_FLOAT_EQ(ScaleX(), 0); // the next pass began from the start pose
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);
    // Stop is what ends a loop. It leaves the end pose, not the pose the pass had reached, and
    // reports the end once.
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying);
    EXPECT_FLOAT_EQ(ScaleX(), 2);
    EXPECT_EQ(ends, 1);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 2);
}

TEST_F(EasyAnimationTest, RemovedListenerIsNotCalled) {
    auto* anim = MakeEnlarge();
    int extra = 0;
    int id = anim->addListener([&extra] { ++extra; }, PlayActionType::On_End);
    // The id returned by addListener removes just that one callback; the fixture's own On_End
    // listener still fires.
    anim->removeListener(id, PlayActionType::On_End);
    anim->Play();
    anim->Stop();
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, AutoPlayStartsFromTheRestPoseOnEveryEnable) {
    window = scene.CreateObject("Window");
    // The object is inactive while it is set up, so isAutoPlay and the curve are in place before
    // the first enable acts on them.
    window->SetActive(false);
    window->SetLocalScale({3, 3, 3});
    auto* anim = window->AddComponent<EasyAnimation_Enlarge>();
    anim->isAutoPlay = true;
    anim->easetype = EaseActionMethod::Linear;
    window->SetActive(true);
    EXPECT_TRUE(anim->isPlaying);
    EXPECT_EQ(anim->initScale, Vec3(3, 3, 3));
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 3);
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_TRUE(anim->isPlaying);
    // The second enable starts from 0 again, although the first run had left the window at its
    // full size.
    EXPECT_FLOAT_EQ(ScaleX(), 0);
}

TEST_F(EasyAnimationTest, RotateTurnsByItsIncrementFromTheRestRotation) {
    GameObject* dial = scene.CreateObject("Dial");
    dial->SetLocalEulerAngles({0, 0, 30});
    auto* anim = dial->AddComponent<EasyAnimation_Rotate>();
    anim->easetype = EaseActionMethod::Linear;
    anim->incrementRotate = {0, 0, 90};
    anim->Play();
    Frame();
    Frame();
    // Two frames are half the run: 30 + 90 / 2 = 75. Stop then goes straight to 30 + 90 = 120.
    EXPECT_NEAR(dial->localEulerAngles().z, 75, 1e-3f);
    anim->Stop();
    EXPECT_NEAR(dial->localEulerAngles().z, 120, 1e-3f);
}

TEST_F(EasyAnimationTest, FadeWithoutAPictureEndsAfterItsFirstStep) {
    GameObject* plain = scene.CreateObject("Plain");
    auto* fade = plain->AddComponent<EasyAnimation_Fade>();
    fade->addListener([this] { ++ends; }, PlayActionType::On_End);
    fade->Play();
    // Play does not look for the picture; the first step does, finds none and ends the run. The
    // end callback still comes, exactly once, so code waiting for it can carry on.
    EXPECT_TRUE(fade->isPlaying);
    Frame();
    EXPECT_FALSE(fade->isPlaying);
    EXPECT_EQ(ends, 1);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(ends, 1);
}

TEST_F(EasyAnimationTest, FadeRunsThePictureAlphaBetweenItsBounds) {
    GameObject* backdrop = scene.CreateObject("Backdrop");
    auto* image = backdrop->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* fade = backdrop->AddComponent<EasyAnimation_Fade>();
    fade->startAlpha = 0;
    fade->endAlpha = 0.8f;
    fade->easetype = EaseActionMethod::Linear;
    EXPECT_FLOAT_EQ(image->color().a, 0); // set to its start when first enabled
    fade->Play();
    Frame();
    Frame();
    // Halfway from 0 to 0.8 is 0.4. Only alpha is written, and the colour keeps its red.
    EXPECT_FLOAT_EQ(image->color().a, 0.4f);
    EXPECT_FLOAT_EQ(image->color().r, 0.2f);
    // Reversing mid-run makes the remaining frames lead back to startAlpha; two reach the end, the
    // third finishes and the others change nothing.
    fade->isReverse = true;
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(fade->isPlaying);
    EXPECT_FLOAT_EQ(image->color().a, 0);
}

TEST_F(EasyAnimationTest, MoveSlidesInToTheRestPositionEvenWhenPlayedAsItFirstShows) {
    struct Case {
        Animation_MoveType type;
        Vec3 start;
    };
    // A 200 x 100 window resting at (50, 20).
    const Case cases[] = {
        {Animation_MoveType::MoveLeftIn, {-150, 20, 0}},
        {Animation_MoveType::MoveRightIn, {250, 20, 0}},
        {Animation_MoveType::MoveTopIn, {50, 120, 0}},
        {Animation_MoveType::MoveBottomIn, {50, -80, 0}},
    };
    for (const Case& c : cases) {
        GameObject* panelObj = scene.CreateObject("Panel");
        // The panel stays inactive until size, position and type are set, so the window first
        // becomes active with its final layout and Play follows within the same frame.
        panelObj->SetActive(false);
        GameObject* win = scene.CreateObject("Window", panelObj);
        auto* rt = win->AddComponent<RectTransform>();
        rt->SetSizeDelta({200, 100});
        win->SetLocalPosition({50, 20, 0});
        auto* move = win->AddComponent<EasyAnimation_Move>();
        move->moveType = c.type;
        move->easetype = EaseActionMethod::Linear;
        panelObj->SetActive(true);
        move->Play(); // the same frame, before the window's first Start
        EXPECT_EQ(win->localPosition(), c.start) << static_cast<int>(c.type);
        Frame();
        Frame();
        // At half time a linear move stands midway between start and rest; from the left that is x
        // = (−150 + 50) / 2 = −50.
        EXPECT_EQ(win->localPosition(), (c.start + Vec3{50, 20, 0}) * 0.5f) << static_cast<int>(c.type);
        for (int i = 0; i < 4; ++i)
            Frame();
        EXPECT_FALSE(move->isPlaying);
        EXPECT_EQ(win->localPosition(), Vec3(50, 20, 0)) << static_cast<int>(c.type);
    }
}
