/*
 * Advances the scaled and unscaled clocks once per frame and turns a wait's length into an end
 * time on the matching clock.
 */
#include "engine/time/Time.h"

#include "engine/time/Task.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
    ++frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    time_ = unscaledTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

namespace detail {
TaskWait MakeWait(TaskWait::Kind kind, double seconds) {
    TaskWait w;
    w.kind = kind;
    w.issuedFrame = Time::frameCount();
    // At scaled time 5, a wait of 2 s ends at 7, however long that really takes.
    if (kind == TaskWait::Kind::ScaledSeconds) w.until = Time::time() + seconds;
    if (kind == TaskWait::Kind::RealSeconds) w.until = Time::unscaledTime() + seconds;
    return w;
}
} // namespace detail

} // namespace engine
