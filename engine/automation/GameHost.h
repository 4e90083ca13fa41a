#pragma once

#include "engine/math/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/WallClock.h"
#include "engine/tween/TweenManager.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The running game as the programs drive it: the scene, its frame loop and the input waiting
// for the next frame. The headless runner, the window and the script driver all step it the
// same way, so a script behaves identically with or without a window. One host per run: it
// starts the frame clock, the input and the ad network from zero.
class GameHost {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    GameHost();
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Scene& scene() { return scene_; }
    FrameLoop& loop() { return loop_; }

    // Input for the next frame, in canvas units; delivered in order when that frame begins.
    void QueuePointerDown(Vec2 p);
    void QueuePointerMove(Vec2 p);
    void QueuePointerUp();
    void QueueKey(const std::string& key);
    // Press, one frame, release, one frame.
    void Tap(Vec2 p);

    // One frame: input, the frame loop, the store's pending commit, then the frame-end hooks
    // (the window draws there). A fixed wall clock runs along with the frames.
    void Step(float dt = kFrameSeconds);
    void RunFrames(long long count);
    void AddFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

    // The app going to the background (pause) and back; pausing makes the profile durable.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Moves the wall clock: to a fixed moment, or by seconds.
    void SetClock(const DateTime& at);
    void AdvanceClock(int64_t seconds);

private:
    struct InputEvent {
        enum class Kind { Down, Move, Up, Key } kind;
        Vec2 position;
        std::string key;
    };
    void DeliverInput();
    void RunClock(float dt);

    Scene scene_;
    FrameLoop loop_{scene_};
    TweenManager tweens_{loop_};  // the game reaches it through TweenManager::Current()
    PhysicsWorld physics_{loop_}; // and this one through Physics or PhysicsWorld::Of(scene)
    std::vector<InputEvent> pendingInput_;
    std::vector<std::function<void()>> frameEndHooks_;
    double clockCarry_ = 0; // seconds of frames not yet added to a fixed wall clock
    bool paused_ = false;
};

} // namespace engine
