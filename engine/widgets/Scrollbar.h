#pragma once

#include "engine/scene/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UIEvent.h"

namespace engine {

// A bar whose handle covers `size` of its track at position `value` (both 0..1). Dragging the
// handle moves it with the pointer; a press on the track beside it brings its centre there.
class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const;
    // Clamps to 0..1 (and to the steps, when there are some); the listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return Clamp01(size_); }
    void SetSize(float s);
    // 0 or 1: continuous; otherwise the value snaps to that many evenly spaced positions.
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    static void Reflect(Fields<Scrollbar>& f);
    const char* TypeName() const override { return "Scrollbar"; }

protected:
    void Awake() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    // Takes a constrained value; the listeners hear of it when it differs from `before`.
    void Settle(float before, float now, bool notify);
    void UpdateVisuals() const;
    // The pointer's place along the track, 0..1 from the track's start.
    float AlongTrack(Vec2 point) const;

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> handleRect_;
    float grab_ = 0; // where along the handle the pointer holds it, as a share of the track
};

} // namespace engine
