/*
 * Tweens are started through a manager attached to the frame loop, the loop is ticked with chosen
 * frame times, and the resulting positions, scales, callbacks and handles are checked. Scaled time
 * drives the tweens, and within a tick they advance after the coroutines. Intermediate values are
 * compared with a tolerance, while end values are mostly compared exactly, because a tween must
 * land on its target itself. Frame times such as 0.125 and 0.25 are exact in binary, so those sums
 * carry no rounding.
 */
#include "engine/automation/GameHost.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    void Run(std::initializer_list<float> frames) {
        for (float dt : frames)
            loop.Tick(dt);
    }

    Scene scene;
    FrameLoop loop{scene};
    // Declared last, so it is destroyed before the loop it is attached to. Constructing it also
    // makes it the manager that TweenManager::Current returns, which the coroutines below rely on.
    TweenManager tweens{loop};
};

// A value held by a component, for tweens whose target is a component.
class Gauge : public Component {
public:
    float value = 0;
};

class Host : public Component {};

Task MoveThenRecord(GameObject* object, Vec3 to, float seconds, std::vector<long long>* frames) {
    // Awaits the tween directly; the recorded frame is the one on which the coroutine resumes,
    // which can be later than the one on which the tween ended.
    co_await TweenManager::Current().Move(object, to, seconds);
    frames->push_back(Time::frameCount());
}

// Takes a handle rather than a reference, because the tween may be killed or removed while the
// coroutine waits.
Task WaitThenRecord(Handle<Tween> tween, std::vector<long long>* frames) {
    co_await WaitTween{tween};
    frames->push_back(Time::frameCount());
}

Task MoveBesideWait(GameObject* object, std::vector<long long>* frames) {
    // The callback copies the pointer, not the coroutine's frame, so it does not depend on the
    // coroutine still being alive. Each of the two finishers adds one entry, and their order is
    // left open.
    TweenManager::Current().Move(object, {1, 0, 0}, 0.5f).OnComplete([frames] {
        frames->push_back(Time::frameCount());
    });
    co_await WaitForSeconds{0.5f};
    frames->push_back(Time::frameCount());
}

} // namespace

TEST_F(TweenTest, MoveUsesTheDefaultEaseAndLandsOnItsEnd) {
    GameObject* go = scene.CreateObject("A");
    int completed = 0;
    Handle<Tween> tween = &tweens.Move(go, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Run({0.5f});
    // Out-quad gives 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5 out of 10.
    EXPECT_NEAR(go->position().x, 7.5f, 1e-5f); // out-quad at half way
    Run({0.5f});
    EXPECT_EQ(go->position(), (Vec3{10, 0, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween); // a finished tween is removed
    Run({0.5f});
    // A further tick must not run the callback again.
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, MoveIsWorldAndLocalMoveIsLocal) {
    GameObject* parent = scene.CreateObject("P");
    parent->SetPosition({100, 0, 0});
    GameObject* a = scene.CreateObject("A", parent);
    GameObject* b = scene.CreateObject("B", parent);
    tweens.Move(a, {110, 0, 0}, 0.2f);
    tweens.LocalMove(b, {5, 0, 0}, 0.2f).SetEase(Ease::Linear);
    Run({0.1f});
    EXPECT_NEAR(b->localPosition().x, 2.5f, 1e-5f);
    Run({0.1f});
    // The world target 110 under a parent at 100 means a local 10. The local target 5 of the other
    // child means a world 105.
    EXPECT_NEAR(a->localPosition().x, 10, 1e-4f);
    EXPECT_NEAR(b->position().x, 105, 1e-4f);
}

TEST_F(TweenTest, ScaleTakesAVectorOrOneFactor) {
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B");
    tweens.Scale(a, 1.3f, 0.5f);
    tweens.Scale(b, Vec3{0, 2, 0}, 0.5f);
    Run({0.25f, 0.25f});
    // The single factor is spread over all three axes.
    EXPECT_EQ(a->localScale(), (Vec3{1.3f, 1.3f, 1.3f}));
    EXPECT_EQ(b->localScale(), (Vec3{0, 2, 0}));
}

TEST_F(TweenTest, RelativeMoveOffsetsFromWhereTheObjectIsWhenItBegins) {
    GameObject* go = scene.CreateObject("A");
    tweens.Move(go, {-50, -200, 0}, 0.2f).SetRelative();
    // Placed after the tween was made, in the same frame: the offset counts from here.
    go->SetPosition({10, 20, 5});
    Run({0.1f, 0.1f});
    // The start is read when the tween begins, not when it is made: (10, 20, 5) plus (-50, -200,
    // 0). Reading it at creation would have ended at (-50, -200, 0).
    EXPECT_EQ(go->position(), (Vec3{-40, -180, 5}));
}

TEST_F(TweenTest, GenericValueTweensOfAComponent) {
    GameObject* go = scene.CreateObject("A");
    Gauge* gauge = go->AddComponent<Gauge>();
    Color color{1, 0, 0, 1};
    Vec2 size{0, 0};
    // The gauge is passed as the target of all three tweens, although two of them change locals of
    // the test through the getter and setter. The target ties a tween to an object's life; the
    // lambdas decide what is changed.
    tweens
        .To(
            gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1, 0.5f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            gauge, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 0.5f)
        .SetEase(Ease::Linear);
    tweens
        .To(
            gauge, [&] { return size; }, [&](Vec2 s) { size = s; }, Vec2{4, 8}, 0.5f)
        .SetEase(Ease::Linear);
    Run({0.25f});
    EXPECT_NEAR(gauge->value, 0.5f, 1e-6f);
    EXPECT_NEAR(color.r, 0.5f, 1e-6f);
    EXPECT_NEAR(color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(size.y, 4, 1e-5f);
    Run({0.25f});
    EXPECT_EQ(gauge->value, 1.0f);
    EXPECT_EQ(color, (Color{0, 0, 1, 0}));
    EXPECT_EQ(size, (Vec2{4, 8}));
}

TEST_F(TweenTest, TimeScaleZeroFreezesTweens) {
    GameObject* go = scene.CreateObject("A");
    tweens.Move(go, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Run({0.1f});
    Time::SetTimeScale(0);
    Run({0.1f, 0.1f, 0.1f, 0.1f, 0.1f});
    // One tick of 0.1 out of 0.5 counts, so a fifth of the way; the five frozen ticks add nothing.
    EXPECT_NEAR(go->position().x, 0.2f, 1e-5f);
    Time::SetTimeScale(1);
    // 0.1 before the freeze plus 0.4 now completes the 0.5 s.
    Run({0.2f, 0.2f});
    EXPECT_EQ(go->position().x, 1.0f);
}

TEST_F(TweenTest, TweenAndWaitStartedTogetherEndOnTheSameFrame) {
    GameObject* go = scene.CreateObject("A");
    Host* host = go->AddComponent<Host>();
    std::vector<long long> frames;
    // Moves time off zero, so the wait and the tween both start from a running clock.
    loop.Tick(1 / 60.0f);
    host->StartCoroutine(MoveBesideWait(go, &frames));
    // Half a second is 30 ticks; the limit of 40 keeps a tween that never ends from hanging the
    // test.
    for (int i = 0; i < 40 && frames.size() < 2; ++i)
        loop.Tick(1 / 60.0f);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(TweenTest, SequenceWithAppendIntervalAndInsertLandsExactly) {
    GameObject* go = scene.CreateObject("A");
    const Vec3 start{3.3f, -7.1f, 2};
    const Vec3 offset{-50, -200, 0};
    const Vec3 end{123.456f, 789.01f, 2};
    go->SetPosition(start);
    go->SetLocalScale({0, 0, 0});
    int completed = 0;
    Sequence& seq = tweens.CreateSequence();
    seq.Append(tweens.Move(go, offset, 0.2f).SetRelative().SetEase(Ease::InOutQuad))
        .AppendInterval(0.2f)
        .Append(tweens.Move(go, end, 0.5f).SetEase(Ease::InOutQuad))
        .Insert(0, tweens.Scale(go, 1.0f, 0.2f).SetEase(Ease::InQuad))
        .OnComplete([&] { ++completed; });
    // 0.2 + 0.2 + 0.5. The inserted scale runs beside the first move from time 0 and ends with it,
    // so it adds no length.
    EXPECT_NEAR(seq.duration(), 0.9, 1e-6);

    // Odd frame times that straddle every step boundary.
    const float frames[] = {0.0137f, 0.071f, 0.0333f, 0.1f, 0.0029f, 0.047f};
    double elapsed = 0;
    bool sawPause = false;
    for (int i = 0; completed == 0 && i < 200; ++i) {
        float dt = frames[i % 6];
        loop.Tick(dt);
        elapsed += dt;
        // With these frame times the totals 0.218 to 0.3859 fall inside the pause. The tick that
        // enters it oversteps the move's end at 0.2, yet the position must be exactly start plus
        // offset.
        if (elapsed > 0.2 && elapsed < 0.4) {
            // Resting between the two moves: exactly on the first move's end, fully grown.
            EXPECT_EQ(go->position(), start + offset);
            EXPECT_EQ(go->localScale(), (Vec3{1, 1, 1}));
            sawPause = true;
        }
    }
    EXPECT_TRUE(sawPause);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(elapsed, 0.9);
    // The longest frame is 0.1, so one frame earlier the total must have been under 0.9. Here the
    // end comes at about 0.9217, after 0.8884.
    EXPECT_LT(elapsed - 0.1, 0.9); // completed on the first frame that reached the end
    EXPECT_EQ(go->position(), end);
    EXPECT_EQ(go->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, SequencePassesLeftoverTimeToTheNextStep) {
    GameObject* go = scene.CreateObject("A");
    std::vector<int> done;
    tweens.CreateSequence()
        .Append(
            tweens.Move(go, {1, 0, 0}, 0.125f).SetEase(Ease::Linear).OnComplete([&] { done.push_back(1); }))
        .Append(
            tweens.Move(go, {2, 0, 0}, 0.125f).SetEase(Ease::Linear).OnComplete([&] { done.push_back(2); }))
        .Append(
            tweens.Move(go, {3, 0, 0}, 0.125f).SetEase(Ease::Linear).OnComplete([&] { done.push_back(3); }));
    // 0.3125 is two full steps of 0.125 plus 0.0625, half of the third, which goes from 2 to 3.
    // One tick therefore has to finish two steps, run both callbacks in order and begin the third.
    Run({0.3125f});
    EXPECT_NEAR(go->position().x, 2.5f, 1e-5f);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    Run({0.0625f});
    EXPECT_EQ(go->position().x, 3.0f);
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3}));
}

// Covers both refusals: a tween that already runs on its own cannot join a sequence, and a
// sequence that has begun accepts no more steps. In both cases the duration stays unchanged, a
// message is logged and the refused tween goes on independently.
TEST_F(TweenTest, SequenceTakesStepsOnlyBeforeItBegins) {
    GameObject* go = scene.CreateObject("A");
    GameObject* other = scene.CreateObject("B");
    // Capture is on while the refusals happen, so that their message can be searched for below.
    Log::SetCapture(true);
    Tweener& begun = tweens.Move(go, {1, 0, 0}, 1.0f);
    Sequence& seq = tweens.CreateSequence();
    seq.Append(tweens.Scale(go, 2.0f, 0.5f));
    Run({0.1f});
    Sequence& late = tweens.CreateSequence();
    late.Append(begun);                              // already running on its own
    seq.Append(tweens.Move(other, {0, 5, 0}, 0.5f)); // the sequence has begun
    EXPECT_EQ(late.duration(), 0);
    EXPECT_NEAR(seq.duration(), 0.5, 1e-6);
    EXPECT_NE(Log::Captured().find("sequence"), std::string::npos);
    Log::SetCapture(false);
    Run({0.9f});
    EXPECT_EQ(go->position().x, 1.0f); // the refused tween still ran to its end
    EXPECT_EQ(other->position().y, 5.0f);
}

TEST_F(TweenTest, KillStopsEveryTweenOfTheObjectWithoutCallbacks) {
    GameObject* go = scene.CreateObject("A");
    Gauge* gauge = go->AddComponent<Gauge>();
    GameObject* other = scene.CreateObject("B");
    int callbacks = 0;
    tweens.Move(go, {1, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    tweens.CreateSequence()
        .AppendInterval(0.1f)
        .Append(tweens.Scale(go, 3.0f, 0.3f).OnComplete([&] { ++callbacks; }))
        .OnComplete([&] { ++callbacks; });
    tweens
        .To(
            gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1, 0.5f)
        .OnComplete([&] { ++callbacks; });
    Handle<Tween> untouched = &tweens.Move(other, {1, 0, 0}, 0.5f);
    Run({0.2f});
    Vec3 held = go->position();
    float gaugeHeld = gauge->value;
    // Three are counted: the move, the sequence and the gauge's tween. Killing by object reaches
    // the tweens of its components too, and a sequence with its step counts once.
    EXPECT_EQ(tweens.Kill(go), 3);
    Run({0.5f, 0.5f});
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(go->position(), held);
    EXPECT_EQ(gauge->value, gaugeHeld);
    EXPECT_EQ(other->position().x, 1.0f);
    // This one was not killed. It finished during the two long ticks, and the handle is empty
    // because finished tweens are removed.
    EXPECT_FALSE(untouched);
}

TEST_F(TweenTest, KillOfAComponentLeavesTheObjectsOtherTweens) {
    GameObject* go = scene.CreateObject("A");
    Gauge* gauge = go->AddComponent<Gauge>();
    tweens.To(
        gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1, 0.5f);
    tweens.Move(go, {1, 0, 0}, 0.5f);
    // Killing by component is narrower than killing by object: the move on the same object
    // survives and still lands.
    EXPECT_EQ(tweens.Kill(gauge), 1);
    Run({0.5f});
    EXPECT_EQ(gauge->value, 0.0f);
    EXPECT_EQ(go->position().x, 1.0f);
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopQuietly) {
    GameObject* go = scene.CreateObject("A");
    GameObject* host = scene.CreateObject("Host");
    host->AddComponent<Host>();
    int callbacks = 0;
    Handle<Tween> move = &tweens.Move(go, {1, 0, 0}, 0.5f).OnComplete([&] { ++callbacks; });
    // The two steps have different targets. Losing the first one's object must stop the whole
    // sequence, so the host, which is still alive, never starts its own move.
    tweens.CreateSequence()
        .Append(tweens.Scale(go, 2.0f, 0.3f))
        .Append(tweens.LocalMove(host, {0, 1, 0}, 0.3f))
        .OnComplete([&] { ++callbacks; });
    std::vector<long long> resumed;
    host->GetComponent<Host>()->StartCoroutine(WaitThenRecord(move, &resumed));
    Run({0.1f});
    scene.Destroy(go);
    Run({0.1f, 0.5f, 0.5f});
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(move);
    EXPECT_EQ(host->localPosition(), (Vec3{0, 0, 0})); // the sequence stopped with its object
    EXPECT_EQ(resumed.size(), 1u);                     // a stopped tween still releases its waiters
}

TEST_F(TweenTest, TweenOfADestroyedComponentStopsWhileTheObjectLives) {
    GameObject* go = scene.CreateObject("A");
    Gauge* gauge = go->AddComponent<Gauge>();
    int callbacks = 0;
    tweens
        .To(
            gauge, [gauge] { return gauge->value; }, [gauge](float v) { gauge->value = v; }, 1, 0.5f)
        .OnComplete([&] { ++callbacks; });
    Run({0.1f});
    // The getter and setter hold a raw pointer to the gauge. The tween must stop calling them once
    // the component is destroyed, even though the object lives on.
    scene.Destroy(gauge);
    Run({0.1f, 0.5f});
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, SequencesCanAwaitATween) {
    GameObject* go = scene.CreateObject("A");
    Host* host = go->AddComponent<Host>();
    std::vector<long long> frames;
    host->StartCoroutine(MoveThenRecord(go, {1, 0, 0}, 0.375f, &frames));
    Run({0.125f, 0.125f});
    EXPECT_TRUE(frames.empty());
    // Three ticks of 0.125 make up the 0.375 s, so the move lands on frame 3, but the coroutine
    // can notice it only on frame 4.
    Run({0.125f}); // the tween completes after this frame's sequences ran
    EXPECT_TRUE(frames.empty());
    EXPECT_EQ(go->position().x, 1.0f);
    Run({0.125f});
    EXPECT_EQ(frames, (std::vector<long long>{4}));

    Handle<Tween> killed = &tweens.Move(go, {2, 0, 0}, 5.0f);
    host->StartCoroutine(WaitThenRecord(killed, &frames));
    Run({0.1f});
    // Killing through the handle must release the waiter just as completion does; otherwise the
    // coroutine would wait forever on a tween that is gone.
    killed->Kill();
    Run({0.1f});
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    GameObject* go = scene.CreateObject("A");
    GameObject* other = scene.CreateObject("B");
    int started = 0;
    tweens.Move(other, {9, 0, 0}, 1.0f);
    // The callback runs while the manager is going through its tweens, so both adding and killing
    // here must leave that pass intact.
    tweens.Move(go, {1, 0, 0}, 0.1f).OnComplete([&] {
        // Enough new tweens to make the manager's storage grow mid-pass.
        for (int i = 0; i < 64; ++i)
            tweens.Scale(go, 2.0f, 0.1f).OnComplete([&] { ++started; });
        tweens.Kill(other);
    });
    Run({0.1f});
    // Read after the tick in which the kill happened, so it is the value at which the tween must
    // stay.
    float otherHeld = other->position().x;
    Run({0.1f});
    // All 64 began during the first tick and need 0.1 s, so the second tick completes each of
    // them.
    EXPECT_EQ(started, 64);
    EXPECT_EQ(go->localScale().x, 2.0f);
    EXPECT_EQ(other->position().x, otherHeld);
}

// Written without the fixture because the fixture's member order destroys the manager first only
// at the very end. Here the manager goes away with a tween still running, and the loop must not
// call into it on the next tick.
TEST(TweenManagerTest, LoopOutlivingItsManagerTicksSafely) {
    Time::Reset();
    Scene scene;
    FrameLoop loop{scene};
    {
        TweenManager tweens{loop};
        EXPECT_EQ(&TweenManager::Current(), &tweens);
        tweens.Move(scene.CreateObject("A"), {1, 0, 0}, 1.0f);
    }
    EXPECT_THROW(TweenManager::Current(), std::logic_error);
    loop.Tick(0.1f);
    Time::Reset();
}

TEST(TweenManagerTest, GameHostAdvancesTweensEachFrame) {
    GameHost host;
    GameObject* go = host.scene().CreateObject("A");
    // No manager is built here: the host supplies the current one and has to advance it from its
    // own frames.
    TweenManager::Current().Move(go, {0, 3, 0}, 0.5f);
    host.RunFrames(30);
    EXPECT_EQ(go->position().y, 3.0f);
}
