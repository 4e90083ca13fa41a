/*
 * Small coroutines are started on a component, the frame loop is ticked by fixed steps, and
 * counters, logs and frame numbers are compared with hand-worked values. The coroutines report
 * through pointers to locals of the test, so those locals must outlive the sequences.
 * StartCoroutine runs a sequence up to its first suspension before it returns, and later steps run
 * inside ticks. Time is static state shared by the tests, so the fixture resets it on both sides
 * of each one.
 */
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Sets its flag when the coroutine frame that holds it is destroyed.
struct FrameGone {
    bool* gone;
    ~FrameGone() { *gone = true; }
};

// The first step happens inside StartCoroutine, so after n ticks the count is n + 1. The loop has
// no exit: the guard's flag can be set only by destroying the suspended frame from outside.
Task CountFrames(int* steps, bool* gone) {
    FrameGone guard{gone};
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

// Switches `target` off on its second step; the code up to the next suspension still runs.
Task SwitchOffThenCount(GameObject* target, int* steps, bool* gone) {
    FrameGone guard{gone};
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    // The owner goes inactive while this very coroutine is running, so its frame must stay alive
    // until the next suspension. The increment below still counts, which makes three steps in all.
    target->SetActive(false);
    ++*steps;
    for (;;) {
        co_await NextFrame{};
        ++*steps;
    }
}

Task ThrowAtOnce() {
    throw std::runtime_error("at once");
    // Never reached, but it makes the function a coroutine. Without it the throw would happen
    // while the argument of StartCoroutine is evaluated, before any task exists.
    co_return;
}

Task ThrowAfterWait() {
    co_await WaitForSeconds{0.05f};
    throw std::runtime_error("after wait");
}

// The inner exception has to surface through the co_await here and then leave the outer task as
// well.
Task AwaitThrowing() {
    co_await ThrowAfterWait();
}

Task Inner(std::vector<std::string>* log) {
    log->push_back("inner begins");
    co_await WaitForSeconds{0.1f};
    log->push_back("inner ends at frame " + std::to_string(Time::frameCount()));
}

// Finishes without suspending, so whoever awaits it should carry on within the same frame.
Task Immediate(std::vector<std::string>* log) {
    log->push_back("immediate");
    co_return;
}

Task Outer(std::vector<std::string>* log) {
    log->push_back("outer begins");
    co_await Inner(log);
    co_await Immediate(log);
    log->push_back("outer ends at frame " + std::to_string(Time::frameCount()));
}

// The target is written only after the wait, so a caller that presets -1 can tell "still waiting"
// from a real frame number.
Task WaitThenMark(float seconds, long long* resumedAt) {
    co_await WaitForSeconds{seconds};
    *resumedAt = Time::frameCount();
}

Task WaitRealThenMark(float seconds, long long* resumedAt) {
    co_await WaitForSecondsRealtime{seconds};
    *resumedAt = Time::frameCount();
}

Task WaitForFlag(const bool* flag, long long* resumedAt) {
    // The pointer is captured by value and read again at each check, so the test can flip the flag
    // between ticks.
    co_await WaitUntil{[flag] { return *flag; }};
    *resumedAt = Time::frameCount();
}

class FixedCounter : public Component {
public:
    int fixedSteps = 0;

protected:
    void FixedUpdate() override { ++fixedSteps; }
};

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            loop.Tick(dt);
    }
    Component* Owner(GameObject* parent = nullptr) {
        return scene.CreateObject("Owner", parent)->AddComponent<Component>();
    }

    // The loop is built on the scene, so the scene is declared first and destroyed last.
    Scene scene;
    FrameLoop loop{scene};
};

} // namespace

// Two switches give four cases: whether the owner or its parent is deactivated, and whether that
// happens from outside or from within the sequence. All four must destroy the sequence for good
// rather than pause it.
TEST_F(TaskTest, SequenceOfADeactivatedOwnerNeverResumes) {
    struct Case {
        const char* name;
        bool bySequenceItself;
        bool switchParent;
    };
    const Case cases[] = {
        {"owner switched off", false, false},
        {"parent switched off", false, true},
        {"sequence switches its owner off", true, false},
        {"sequence switches its parent off", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* parent = scene.CreateObject("Parent");
        Component* owner = Owner(parent);
        GameObject* target = c.switchParent ? parent : owner->gameObject();
        int steps = 0;
        bool gone = false;
        if (c.bySequenceItself) {
            owner->StartCoroutine(SwitchOffThenCount(target, &steps, &gone));
            Frames(1);
            // One step at the start, one on the tick before the switch, and one after the switch
            // but before the next suspension.
            EXPECT_EQ(steps, 3);
        } else {
            owner->StartCoroutine(CountFrames(&steps, &gone));
            Frames(1);
            target->SetActive(false);
            EXPECT_EQ(steps, 2);
        }
        // No tick has run since an outside switch, so the frame must already be gone when
        // SetActive returns.
        EXPECT_TRUE(gone);
        int stepsWhenOff = steps;
        Frames(3);
        // Reactivating must not revive the sequence; the count stays where it was through three
        // more ticks.
        target->SetActive(true);
        Frames(3);
        EXPECT_EQ(steps, stepsWhenOff);
        EXPECT_FALSE(owner->gameObject()->HasTasks());
        scene.Destroy(parent);
        Frames(1);
    }
}

TEST_F(TaskTest, ExceptionInASequenceReachesTheCaller) {
    Component* owner = Owner();
    // The throw comes out of StartCoroutine itself because the first step runs there, and the
    // failed task must not stay registered on the object.
    EXPECT_THROW(owner->StartCoroutine(ThrowAtOnce()), std::runtime_error);
    EXPECT_FALSE(owner->gameObject()->HasTasks());

    for (auto start : {&ThrowAfterWait, &AwaitThrowing}) {
        owner->StartCoroutine(start());
        int framesBeforeThrow = 0;
        try {
            for (; framesBeforeThrow < 10; ++framesBeforeThrow)
                loop.Tick(1.0f / 60);
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "after wait");
        }
        // Three ticks of 1/60 reach the 0.05 s wait. The third one throws before the counter is
        // increased, so it stops at 2, and nesting the throwing task must not add a frame.
        EXPECT_EQ(framesBeforeThrow, 2);
        // Reported once; the loop goes on.
        EXPECT_NO_THROW(Frames(3));
        EXPECT_FALSE(owner->gameObject()->HasTasks());
    }
}

TEST_F(TaskTest, TimeScaleZeroFreezesScaledTimeButNotFrameOrConditionWaits) {
    auto* counter = scene.CreateObject("Fixed")->AddComponent<FixedCounter>();
    Component* owner = Owner();
    Time::SetTimeScale(0);
    int frames = 0;
    bool gone = false;
    bool flag = false;
    long long scaledAt = -1, realAt = -1, flagAt = -1;
    owner->StartCoroutine(CountFrames(&frames, &gone));
    owner->StartCoroutine(WaitThenMark(0.1f, &scaledAt));
    owner->StartCoroutine(WaitRealThenMark(0.1f, &realAt));
    owner->StartCoroutine(WaitForFlag(&flag, &flagAt));

    Frames(30);
    flag = true;
    Frames(30);
    // One step at the start plus one for each of the 60 ticks, although scaled time stands still.
    EXPECT_EQ(frames, 61);
    // The flag is set after frame 30, so the next check, on frame 31, sees it.
    EXPECT_EQ(flagAt, 31);
    // Six real frames of 1/60 make 0.1 s; the scaled wait of the same length has not moved.
    EXPECT_EQ(realAt, 6);
    EXPECT_EQ(scaledAt, -1);
    EXPECT_EQ(counter->fixedSteps, 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_NEAR(Time::unscaledTime(), 1.0, 1e-5);

    Time::SetTimeScale(1);
    Frames(6);
    // The wait still needs its full 0.1 s once time runs again: 60 frozen frames plus 6.
    EXPECT_EQ(scaledAt, 66);
    EXPECT_EQ(counter->fixedSteps, 5);
    owner->StopAllCoroutines(); // its counters live on this stack
}

TEST_F(TaskTest, WaitForSecondsResumesOnTheFrameItsTimeIsReached) {
    struct Case {
        float dt, timeScale, seconds;
        long long frame;
    };
    // The frame is seconds / (dt * timeScale), rounded up: 0.5 / (1/60 * 0.5) gives 60, and 0.05
    // at dt 0.1 gives 1. A zero wait still suspends until the first tick. Sums such as three times
    // 0.1, which binary floats cannot hold exactly, must not slip to a later frame.
    const Case cases[] = {
        {1.0f / 60, 1, 0.5f, 30}, {1.0f / 60, 1, 1.5f, 90},    {0.02f, 1, 1.0f, 50},    {0.1f, 1, 0.05f, 1},
        {0.1f, 1, 0.3f, 3},       {1.0f / 60, 0.5f, 0.5f, 60}, {1.0f / 60, 1, 0.0f, 1}, {0.25f, 2, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dt " << c.dt << " scale " << c.timeScale << " wait " << c.seconds);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        long long resumedAt = -1;
        Owner()->StartCoroutine(WaitThenMark(c.seconds, &resumedAt));
        // The bound ends the loop if the wait never finishes, and resumedAt then stays -1.
        for (int i = 0; i < 200 && resumedAt < 0; ++i)
            loop.Tick(c.dt);
        EXPECT_EQ(resumedAt, c.frame);
    }
}

TEST_F(TaskTest, NestedTaskRunsInsideItsSequence) {
    std::vector<std::string> log;
    Owner()->StartCoroutine(Outer(&log));
    // Both beginnings are logged before any tick, since awaiting a task starts it straight away.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins"}));
    Frames(10, 0.02f);
    // Five ticks of 0.02 reach 0.1 s. The rest of the chain then runs in that same frame, so
    // neither nesting nor the immediate task costs one.
    EXPECT_EQ(log, (std::vector<std::string>{"outer begins", "inner begins", "inner ends at frame 5",
                                             "immediate", "outer ends at frame 5"}));
}

TEST_F(TaskTest, DestroyingTheOwnerDestroysItsSequences) {
    GameObject* object = scene.CreateObject("Owner");
    Component* first = object->AddComponent<Component>();
    Component* second = object->AddComponent<Component>();
    int firstSteps = 0, secondSteps = 0;
    bool firstGone = false, secondGone = false;
    first->StartCoroutine(CountFrames(&firstSteps, &firstGone));
    second->StartCoroutine(CountFrames(&secondSteps, &secondGone));

    // A destroyed component takes its own sequences only.
    scene.Destroy(first);
    Frames(1);
    EXPECT_TRUE(firstGone);
    EXPECT_FALSE(secondGone);
    int firstStepsAtEnd = firstSteps;

    scene.Destroy(object);
    Frames(1);
    EXPECT_TRUE(secondGone);
    int secondStepsAtEnd = secondSteps;
    Frames(3);
    EXPECT_EQ(firstSteps, firstStepsAtEnd);
    EXPECT_EQ(secondSteps, secondStepsAtEnd);
}
