#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Tweens on one timeline: appended one after another, with pauses, or inserted at a time.
// Each step begins when the timeline reaches it and reads its start values then, so a step
// that follows another starts from that one's end values. A frame's time that runs past the
// end of a step goes on to the next, so a chain uses exactly the frame's time.
//
// Steps can be added only before the sequence begins (in the frame it was made), and only
// tweens that have not begun and belong to no other sequence can join; anything else is
// refused with a warning and changes nothing. A step that stops without completing (killed,
// or its target destroyed) stops the whole sequence quietly.
class Sequence final : public Tween {
public:
    explicit Sequence(TweenManager& manager);
    ~Sequence() override;

    Sequence& Append(Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& Insert(float at, Tween& tween);
    Sequence& OnComplete(std::function<void()> callback);

    bool Targets(const Object* object) const override;

private:
    struct Step {
        double start;
        std::unique_ptr<Tween> tween;
    };

    bool Open() const;
    bool CanTake(const Tween& tween) const;
    void Add(double start, Tween& tween);
    void Render(double t) override;
    void OnKilled() override;

    std::vector<Step> steps_; // in order of start time
};

} // namespace engine
