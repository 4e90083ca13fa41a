#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Task.h"

#include <coroutine>
#include <functional>

namespace engine {

class TweenManager;

// One timed change: a value tween or a sequence of them. The manager owns every tween and
// removes it once it has completed or been killed; callers keep a Handle<Tween>, which then
// reads null.
class Tween : public Object {
public:
    ~Tween() override;

    double duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // Not yet completed and not killed.
    bool IsActive() const { return state_ == State::Pending || state_ == State::Running; }
    bool IsComplete() const { return state_ == State::Complete; }

    // Stops where it is, without running the completion callback: a kill is not a completion.
    void Kill();
    Tween& OnComplete(std::function<void()> callback);

    // Whether this tween changes `object`; a game object also owns the tweens of its components.
    virtual bool Targets(const Object* object) const = 0;

protected:
    Tween(TweenManager& manager, double duration);

    // Moves to local time t; the first call begins the tween. Reaching the duration lands on
    // the end values and completes it.
    void AdvanceTo(double t);
    // Called once, when the tween's time first runs: the moment it reads its start values.
    virtual void Begin() {}
    // Shows the state at local time t, 0 <= t <= duration.
    virtual void Render(double t) = 0;
    virtual void OnKilled() {}

    // Lets a run whose frame times sum to its duration up to rounding finish on that frame.
    static constexpr double kTimeEpsilon = 1e-9;

    TweenManager& manager() const { return manager_; }
    bool IsPending() const { return state_ == State::Pending; }
    bool InSequence() const { return inSequence_; }

    double duration_;

private:
    friend class TweenManager;
    friend class Sequence;
    enum class State { Pending, Running, Complete, Killed };

    TweenManager& manager_;
    State state_ = State::Pending;
    double elapsed_ = 0;
    long long bornFrame_;
    bool inSequence_ = false;
    std::function<void()> onComplete_;
};

// Lets a sequence wait for a tween: `co_await WaitTween{t}` or `co_await tween`. It resumes in
// the first sequence pass after the tween completed or was killed.
struct WaitTween {
    Handle<Tween> tween;

    static bool Over(const Handle<Tween>& t) { return !t || !t->IsActive(); }
    bool await_ready() const { return Over(tween); }
    template <class P> void await_suspend(std::coroutine_handle<P> h) const {
        TaskWait w = detail::MakeWait(TaskWait::Kind::Condition, 0);
        w.condition = [t = tween] { return Over(t); };
        detail::Suspend(h, std::move(w));
    }
    void await_resume() const noexcept {}
};

inline WaitTween operator co_await(Tween& tween) {
    return WaitTween{&tween};
}

} // namespace engine
