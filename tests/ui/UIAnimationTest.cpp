/*
 * Steps one animation component through its types (slides, zooms, bounce, turns, fade and sweep)
 * and checks the pose frame by frame and the frame on which it reports done. Make builds an
 * element with a known rest pose, lets the test set its speeds while it is inactive, then
 * activates it, which puts it in its start pose. Speeds are amounts per frame and accelerations
 * are amounts per second, so most expected values come from counting frames, not from elapsed
 * time.
 */
#include "ui/UIAnimation.h"

#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

// An exact binary fraction, so a product such as 80 * 0.125 = 10 brings in no rounding error.
constexpr float kFrame = 0.125f;

class UIAnimationTest : public ::testing::Test {
protected:
    // The clock is shared by the whole process; resetting it on both sides keeps one test's time
    // out of the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // An element of 100 x 200 resting at anchored (10, 100). Speeds are set before the
    // animation wakes, as a scene file sets them.
    template <class Setup> UIAnimation* Make(AnimationType type, Setup setup, bool withImage = false) {
        // Each call builds a new element and points the fixture at it. Elements from earlier calls
        // stay in the scene and are still ticked, but Pos, ScaleX and AngleZ read the newest one.
        element = scene.CreateObject("Element");
        element->SetActive(false);
        rect = element->AddComponent<RectTransform>();
        rect->SetSizeDelta({100, 200});
        rect->SetAnchoredPosition({10, 100});
        // Without withImage the pointer keeps its old value, null in a fresh fixture, so read it
        // just in tests that ask for a picture.
        if (withImage) image = element->AddComponent<Image>();
        auto* anim = element->AddComponent<UIAnimation>();
        anim->animtype = type;
        anim->autoPlay = true;
        // Runs after the defaults above, so a test can override them, as the one without autoPlay
        // does.
        setup(*anim);
        element->SetActive(true);
        return anim;
    }
    Vec2 Pos() const { return rect->anchoredPosition(); }
    float ScaleX() const { return element->localScale().x; }
    float AngleZ() const { return element->localEulerAngles().z; }
    void Frame() { loop.Tick(kFrame); }

    Scene scene;
    FrameLoop loop{scene};
    GameObject* element = nullptr;
    RectTransform* rect = nullptr;
    Image* image = nullptr;
};

} // namespace

TEST_F(UIAnimationTest, SlidesStartOneRectAwayAndSettleAtRest) {
    struct Case {
        AnimationType type;
        Vec2 start;
        Vec2 afterFirstFrame;
        int framesToDone; // frames of 50 to the rest, the last landing on it, then two settle frames
    };
    // Sideways slides start one width (100) from the rest and vertical ones one height (200): 10 -
    // 100 = -90 from the left, 100 + 200 = 300 from the top. At 50 a frame that is two or four
    // frames of travel.
    const Case cases[] = {
        {AnimationType::MoveLeftIn, {-90, 100}, {-40, 100}, 4},
        {AnimationType::MoveRightIn, {110, 100}, {60, 100}, 4},
        {AnimationType::MoveTopIn, {10, 300}, {10, 250}, 6},
        {AnimationType::MoveBottomIn, {10, -100}, {10, -50}, 6},
    };
    for (const Case& c : cases) {
        auto* anim = Make(c.type, [](UIAnimation&) {});
        EXPECT_EQ(Pos(), c.start) << static_cast<int>(c.type);
        Frame();
        EXPECT_EQ(Pos(), c.afterFirstFrame) << static_cast<int>(c.type);
        int frames = 1;
        // The limit of 20 keeps a slide that does not end from hanging the test; the frame count
        // below then fails instead.
        while (!anim->GetAnimIsDone() && frames < 20) {
            Frame();
            ++frames;
        }
        // Two frames of 50 reach the rest (the second lands exactly), then two settle frames.
        EXPECT_EQ(frames,
                  4 + (c.type == AnimationType::MoveTopIn || c.type == AnimationType::MoveBottomIn ? 2 : 0))
            << static_cast<int>(c.type);
        EXPECT_EQ(Pos(), Vec2(10, 100)) << static_cast<int>(c.type);
    }
}

TEST_F(UIAnimationTest, SlideArrivingOnItsFirstStepReportsDoneTwoFramesLater) {
    // A step of 1000 overshoots the distance of 200 and is stopped on the rest. The state turns to
    // Ended on arrival, while GetAnimIsDone stays false for two more frames, so the two must not
    // be treated as the same signal.
    auto* anim = Make(AnimationType::MoveBottomIn, [](UIAnimation& a) { a.movespeed = 1000; });
    Frame();
    EXPECT_EQ(Pos(), Vec2(10, 100));
    EXPECT_EQ(anim->animationState(), AnimationState::Ended);
    EXPECT_FALSE(anim->GetAnimIsDone());
    Frame();
    EXPECT_FALSE(anim->GetAnimIsDone());
    Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
    EXPECT_EQ(Pos(), Vec2(10, 100));
}

TEST_F(UIAnimationTest, SpeedsAddPerFrameAndAccelerationsPerSecond) {
    // 50 units in the first frame, then 50 + 80 * 0.125 = 60.
    Make(AnimationType::MoveLeftIn, [](UIAnimation& a) { a.addspeed = 80; });
    // The first step uses the plain speed, -90 + 50 = -40; the acceleration counts from the second
    // step on.
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, -40);
    Frame();
    EXPECT_FLOAT_EQ(Pos().x, 10); // -40 + 60 passes the rest and stops on it
}

TEST_F(UIAnimationTest, LoopingZoomInRestartsFromZeroWithItsSceneSpeed) {
    auto* anim = Make(AnimationType::ZoomIn, [](UIAnimation& a) {
        a.scalespeed = 0.25f;
        a.scaleaddspeed = 6; // 0.25 -> 1 after the first frame
        a.isloop = true;
    });
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    // The second step would be 0.25 + 1 and is held at 1. The third frame goes back to 0 without
    // growing. The fourth adds 0.25 again, which shows that the speed was reset too; with the
    // accelerated speed it would jump straight to 1.
    const float expected[] = {0.25f, 1, 0, 0.25f, 1};
    for (float e : expected) {
        Frame();
        EXPECT_FLOAT_EQ(ScaleX(), e);
    }
    // Looping does not suppress the done report: it is true on the frame that completes a pass.
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, ZoomOutShrinksToNothing) {
    auto* anim = Make(AnimationType::ZoomOut, [](UIAnimation& a) { a.scalespeed = 0.5f; });
    EXPECT_FLOAT_EQ(ScaleX(), 1);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    // Scaling reports done on the frame that reaches its end, without the two settle frames of the
    // slides.
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, BouncePulsesItsCountThenEnds) {
    auto* anim = Make(AnimationType::Bounce, [](UIAnimation& a) {
        a.bouncesize = 1.5f;
        a.bouncespeed = 0.25f;
        a.bouncecount = 2;
    });
    std::vector<float> seen;
    while (!anim->GetAnimIsDone() && seen.size() < 20) {
        Frame();
        seen.push_back(ScaleX());
    }
    // A pulse from 1 to 1.5 and back takes four frames at 0.25, so two pulses take eight. The loop
    // stops by itself there, so done comes with the last return to 1.
    EXPECT_EQ(seen, (std::vector<float>{1.25f, 1.5f, 1.25f, 1, 1.25f, 1.5f, 1.25f, 1}));
}

TEST_F(UIAnimationTest, BounceWithNoCountEndsAfterOneFrame) {
    auto* anim = Make(AnimationType::Bounce, [](UIAnimation& a) {
        a.bouncesize = 1.5f;
        a.bouncespeed = 0.25f;
    });
    Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
    // The first step is applied although no pulse is due, and the element is left at 1.25, not put
    // back to 1.
    EXPECT_FLOAT_EQ(ScaleX(), 1.25f);
}

TEST_F(UIAnimationTest, RotateZMakesOneFullTurn) {
    auto* anim = Make(AnimationType::RotateZ, [](UIAnimation& a) { a.rotatespeed = 100; });
    std::vector<float> seen;
    while (!anim->GetAnimIsDone() && seen.size() < 10) {
        Frame();
        seen.push_back(AngleZ());
    }
    // Three steps reach 300; the fourth would reach 400 but stops at the full turn, which reads
    // back as 0.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[0], 100, 1e-3f);
    EXPECT_NEAR(seen[1], 200, 1e-3f);
    EXPECT_NEAR(seen[2], 300, 1e-3f);
    EXPECT_NEAR(seen[3], 0, 1e-3f);
}

TEST_F(UIAnimationTest, RotatePPZRisesThenFlipsEveryFrameOnReadBackAngles) {
    auto* anim = Make(AnimationType::RotatePPZ, [](UIAnimation& a) {
        a.rotateangle = 30;
        a.rotatespeed = 10;
        a.rotatecount = 2;
    });
    // Angles read back as positive values, so -30 appears as 330. The rise takes three steps of
    // 10; after that the angle jumps from 30 to -30 and back in single frames, not by rotatespeed,
    // and the count of 2 ends it at 0.
    const float expected[] = {10, 20, 30, 330, 30, 0};
    for (float e : expected) {
        EXPECT_FALSE(anim->GetAnimIsDone());
        Frame();
        EXPECT_NEAR(AngleZ(), e, 1e-3f);
    }
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, AlphaStaysOpaqueUntilItHasFallenBelowOne) {
    auto* anim = Make(
        AnimationType::Alpha, [](UIAnimation& a) { a.alphspeed = 60; }, true);
    // The fade starts at 255 and loses 60 a frame. The fifth step would give -45; it is held at 0
    // and ends the animation.
    const float expected[] = {195, 135, 75, 15, 0};
    for (float e : expected) {
        EXPECT_FALSE(anim->GetAnimIsDone());
        Frame();
        EXPECT_FLOAT_EQ(image->color().a, e);
    }
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, AlphaWithoutAPictureEndsInItsFirstFrame) {
    auto* anim = Make(AnimationType::Alpha, [](UIAnimation& a) { a.alphspeed = 60; });
    // With nothing to fade, the animation ends at once, so code that waits for it to finish is not
    // held up.
    Frame();
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, MoveXSweepsToItsOwnWidthWithoutSettling) {
    auto* anim = Make(AnimationType::MoveX, [](UIAnimation& a) { a.movespeed = 60; });
    EXPECT_EQ(Pos(), Vec2(-90, 100));
    // The sweep starts one width left of the rest, 10 - 100 = -90, but its goal is x = 100, the
    // element's width, not the rest at 10. The last step would reach 150 and is cut to 100, and
    // done is reported on that same frame.
    const float expected[] = {-30, 30, 90, 100};
    for (float e : expected) {
        EXPECT_FALSE(anim->GetAnimIsDone());
        Frame();
        EXPECT_FLOAT_EQ(Pos().x, e);
    }
    EXPECT_TRUE(anim->GetAnimIsDone());
}

TEST_F(UIAnimationTest, RotateInTurnsThePanelIntoPlaceWhileTheSwingShows) {
    GameObject* turned = scene.CreateObject("Turned");
    GameObject* swingObj = scene.CreateObject("Swing");
    swingObj->SetActive(false);
    // This type turns another object, not its own element. Both references must be set before
    // activation, because waking already shows the swing and puts the panel at 180 degrees; three
    // steps of 60 then bring it to 0.
    auto* anim = Make(AnimationType::RotateIn, [&](UIAnimation& a) {
        a.panel = turned;
        a.swing = swingObj;
        a.rotatespeed = 60;
    });
    EXPECT_TRUE(swingObj->activeSelf());
    EXPECT_NEAR(turned->localEulerAngles().z, 180, 1e-3f);
    const float expected[] = {120, 60, 0};
    for (float e : expected) {
        Frame();
        EXPECT_NEAR(turned->localEulerAngles().z, e, 1e-3f);
    }
    EXPECT_TRUE(anim->GetAnimIsDone());
    EXPECT_FALSE(swingObj->activeSelf());
}

TEST_F(UIAnimationTest, TypesWithoutMotionNeverMoveFinishOrLoop) {
    const AnimationType still[] = {AnimationType::None, AnimationType::Forward, AnimationType::Gravity,
                                   AnimationType::RotateY, AnimationType::Bubble};
    for (AnimationType t : still) {
        auto* anim = Make(t, [](UIAnimation& a) { a.isloop = true; });
        for (int i = 0; i < 10; ++i)
            Frame();
        // These types stay in Play, so code that waits for GetAnimIsDone on one of them would wait
        // for ever.
        EXPECT_FALSE(anim->GetAnimIsDone()) << static_cast<int>(t);
        EXPECT_EQ(anim->animationState(), AnimationState::Play) << static_cast<int>(t);
        EXPECT_EQ(Pos(), Vec2(10, 100)) << static_cast<int>(t);
        EXPECT_FLOAT_EQ(ScaleX(), 1) << static_cast<int>(t);
    }
}

TEST_F(UIAnimationTest, WithoutAutoPlayItWaitsForStartPlay) {
    auto* anim = Make(AnimationType::ZoomIn, [](UIAnimation& a) {
        a.autoPlay = false;
        a.scalespeed = 0.5f;
    });
    EXPECT_EQ(anim->animationState(), AnimationState::Start);
    Frame();
    // The start pose is applied on waking even without autoPlay, so a zoom-in element has no
    // visible size until StartPlay is called.
    EXPECT_FLOAT_EQ(ScaleX(), 0);
    anim->StartPlay();
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 0.5f);
}
