/*
 * Plays child tweens on one timeline. While the sequence is pending, Append and Insert check a
 * tween, and Add moves it out of the manager into steps_ and grows the duration to fit. From then
 * on the manager advances only the sequence, whose Render hands each step it has reached its local
 * time.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace engine {

Sequence::Sequence(TweenManager& manager) : Tween(manager, 0) {}

Sequence::~Sequence() = default;

Sequence& Sequence::Append(Tween& tween) {
    if (CanTake(tween)) Add(duration_, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (Open() && seconds > 0) duration_ += seconds;
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    if (CanTake(tween)) Add(std::max(0.0, static_cast<double>(at)), tween);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

bool Sequence::Targets(const Object* object) const {
    return std::any_of(steps_.begin(), steps_.end(),
                       [object](const Step& s) { return s.tween->Targets(object); });
}

bool Sequence::Open() const {
    if (IsPending() && !InSequence()) return true;
    Log::Warning("tween: a sequence takes steps only before it begins");
    return false;
}

bool Sequence::CanTake(const Tween& tween) const {
    if (!Open()) return false;
    if (&tween != this && &tween.manager() == &manager() && tween.IsPending() && !tween.InSequence())
        return true;
    Log::Warning("tween: only a tween that has not begun and is in no sequence can join one");
    return false;
}

void Sequence::Add(double start, Tween& tween) {
    std::unique_ptr<Tween> owned = manager().Release(tween);
    if (!owned) return;
    owned->inSequence_ = true;
    // A step that fits inside the current length leaves it alone: 1 s inserted at 0.5 in a 2 s
    // sequence keeps 2, while at 1.5 it gives 2.5.
    duration_ = std::max(duration_, start + owned->duration());
    // Finds the place after any equal start, so steps that share a start time run in the order
    // they were added.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), start,
                               [](double s, const Step& step) { return s < step.start; });
    steps_.insert(at, Step{start, std::move(owned)});
}

void Sequence::Render(double t) {
    for (Step& step : steps_) {
        if (t + kTimeEpsilon < step.start) break;
        Tween& tween = *step.tween;
        // Finished steps ignore this call, and a step clamps time past its own end. With 1 s steps
        // at 0 and 1, t = 1.2 completes the first, then begins the second at 0.2.
        tween.AdvanceTo(std::max(0.0, t - step.start));
        if (!IsActive()) return; // a callback killed this sequence
        if (!tween.IsActive() && !tween.IsComplete()) {
            Kill();
            return;
        }
    }
}

void Sequence::OnKilled() {
    for (Step& step : steps_)
        step.tween->Kill();
}

} // namespace engine
