/*
 * Drives the game one frame at a time. Queued input is delivered first, then the frame loop runs,
 * then the services tick and the wall clock moves, and last come the event collection and the
 * frame-end hooks. While paused, only the clock and the hooks run.
 */
#include "engine/automation/GameHost.h"

#include "engine/automation/Automation.h"
#include "engine/input/Input.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AttributionService.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/widgets/EventSystem.h"

#include <cmath>

namespace engine {

GameHost::GameHost() {
    // Time, input, events and ads are global state, so they are reset here to keep an earlier
    // host's leftovers out of this run.
    Time::Reset();
    Input::Reset();
    Scene::SetCurrent(&scene_);
    EventSystem::Reset();
    EventSystem::Install(loop_);
    AdService::SetCurrent(nullptr);
    AdService::Install(loop_);
}

namespace {

// Reports are made durable with the profile: at its commits, on pause and at the end.
void FlushDurable() {
    PreferenceStore::Instance().Flush();
    AnalyticsService::Instance().Flush();
    AttributionService::Instance().Flush();
}

} // namespace

GameHost::~GameHost() {
    FlushDurable();
}

void GameHost::QueuePointerDown(Vec2 p) {
    pendingInput_.push_back({InputEvent::Kind::Down, p, {}});
}
void GameHost::QueuePointerMove(Vec2 p) {
    pendingInput_.push_back({InputEvent::Kind::Move, p, {}});
}
void GameHost::QueuePointerUp() {
    pendingInput_.push_back({InputEvent::Kind::Up, {}, {}});
}
void GameHost::QueueKey(const std::string& key) {
    pendingInput_.push_back({InputEvent::Kind::Key, {}, key});
}

void GameHost::Tap(Vec2 p) {
    QueuePointerDown(p);
    // Press and release need separate frames, so the game sees the pointer held for one frame.
    Step();
    QueuePointerUp();
    Step();
}

void GameHost::DeliverInput() {
    // A full-screen ad takes the pointer; only a release still reaches the game, so nothing
    // stays held under the page.
    const bool covered = static_cast<bool>(AdService::Current().screen());
    for (const InputEvent& e : pendingInput_) {
        if (covered && (e.kind == InputEvent::Kind::Down || e.kind == InputEvent::Kind::Move)) continue;
        switch (e.kind) {
        case InputEvent::Kind::Down:
            Input::PointerDown(e.position);
            break;
        case InputEvent::Kind::Move:
            Input::PointerMove(e.position);
            break;
        case InputEvent::Kind::Up:
            Input::PointerUp();
            break;
        case InputEvent::Kind::Key:
            Input::KeyPress(e.key);
            break;
        }
    }
    pendingInput_.clear();
}

void GameHost::RunClock(float dt) {
    if (!WallClock::IsFixed()) return;
    clockCarry_ += dt;
    // Only whole seconds reach the clock and the rest is carried: a step of 2.5 adds 2 and keeps
    // 0.5. The tiny margin stops rounding from delaying a second by a frame.
    double whole = std::floor(clockCarry_ + 1e-9);
    if (whole < 1) return;
    clockCarry_ -= whole;
    WallClock::Advance(static_cast<int64_t>(whole));
}

void GameHost::Step(float dt) {
    // An app in the background runs no frames and gets no touches; only the world's time goes on.
    if (paused_) {
        // Input queued in the background is dropped, or it would all arrive on the first frame
        // after the return.
        pendingInput_.clear();
        RunClock(dt);
        for (auto& hook : frameEndHooks_)
            hook();
        return;
    }
    Input::BeginFrame();
    DeliverInput();
    loop_.Tick(dt);
    PreferenceStore::Instance().Tick();
    AnalyticsService::Instance().Tick();
    AttributionService::Instance().Tick();
    RunClock(dt);
    // Runs after the loop, so this frame's sounds are collected before the hooks see it.
    Automation::CollectDrained();
    for (auto& hook : frameEndHooks_)
        hook();
}

void GameHost::RunFrames(long long count) {
    for (long long i = 0; i < count; ++i)
        Step();
}

void GameHost::SetPaused(bool paused) {
    paused_ = paused;
    scene_.SendApplicationPause(paused);
    // Flushed after the scene has been told, so whatever its pause handlers save is included.
    if (paused) FlushDurable();
}

void GameHost::SetClock(const DateTime& at) {
    WallClock::Fix(at);
    // Drops the carried fraction, so the new moment lasts a full second.
    clockCarry_ = 0;
}

void GameHost::AdvanceClock(int64_t seconds) {
    WallClock::Advance(seconds);
}

} // namespace engine
