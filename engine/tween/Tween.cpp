/*
 * Moves a tween from Pending through Running to Complete, or from either active state to Killed;
 * AdvanceTo checks again after Begin and Render because either may kill it.
 */
#include "engine/tween/Tween.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <utility>

namespace engine {

Tween::Tween(TweenManager& manager, double duration)
    : duration_(std::max(duration, 0.0)), manager_(manager), bornFrame_(Time::frameCount()) {}

Tween::~Tween() = default;

void Tween::Kill() {
    if (!IsActive()) return;
    state_ = State::Killed;
    onComplete_ = nullptr;
    OnKilled();
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::AdvanceTo(double t) {
    if (!IsActive()) return;
    if (state_ == State::Pending) {
        state_ = State::Running;
        Begin();
        if (!IsActive()) return;
    }
    bool done = t >= duration_ - kTimeEpsilon;
    elapsed_ = done ? duration_ : std::max(t, 0.0);
    Render(elapsed_);
    if (!done || !IsActive()) return;
    // The state changes and the callback leaves its member before it runs, so a Kill from inside
    // the callback does nothing.
    state_ = State::Complete;
    if (auto callback = std::exchange(onComplete_, nullptr)) callback();
}

} // namespace engine
