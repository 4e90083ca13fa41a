#pragma once

#include "engine/scene/Object.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/UIEvent.h"

namespace engine {

// A bar with a value between minValue and maxValue. The fill rect's anchors span the filled
// part of its parent and the handle sits at the value; a press or drag on the slider sets the
// value at the pointer.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Keeps the value inside the new range (telling the listeners when it moves).
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const;
    // Clamps (and rounds, for whole numbers); the listeners hear of a change only.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    UIEvent<float> onValueChanged;

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    static void Reflect(Fields<Slider>& f);
    const char* TypeName() const override { return "Slider"; }

protected:
    void Awake() override;

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    // Takes a constrained value; the listeners hear of it when it differs from `before`.
    void Settle(float before, float now, bool notify);
    void UpdateVisuals() const;
    void SetFromPointer(Vec2 point);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
};

} // namespace engine
