#pragma once

#include "engine/scene/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UIEvent.h"

namespace engine {

// What Slider and Scrollbar share: a value the player sets along a track that runs one of four
// ways, a handle on that track, and listeners who hear when the value changes.
class ValueBar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return Constrain(value_); }
    // Constrained to what the bar allows; the listeners hear of a change only.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

protected:
    virtual float Constrain(float v) const = 0;
    virtual void UpdateVisuals() const = 0;
    // Takes a constrained value; the listeners hear of it when it differs from `before`.
    void Settle(float before, float now, bool notify);

    bool vertical() const;
    bool reversed() const;
    // The point's place along the track, 0..1 from the end where the bar starts.
    float AlongTrack(const RectTransform& track, Vec2 point) const;
    // Anchors r over [lo, hi] of the parent along the axis and over all of it across.
    void AnchorOnAxis(RectTransform& r, float lo, float hi) const;

    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> handleRect_;

private:
    void Set(float v, bool notify) { Settle(value(), Constrain(v), notify); }
};

} // namespace engine
