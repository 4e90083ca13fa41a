#pragma once

#include "engine/widgets/ValueBar.h"

namespace engine {

// A bar with a value between minValue and maxValue. The fill rect's anchors span the filled
// part of its parent and the handle sits at the value; a press or drag on the slider sets the
// value at the pointer.
class Slider : public ValueBar {
public:
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Keeps the value inside the new range (telling the listeners when it moves).
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    // The value as 0..1 of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    static void Reflect(Fields<Slider>& f);
    const char* TypeName() const override { return "Slider"; }

protected:
    void Awake() override;
    // Clamps to the range, and rounds for whole numbers.
    float Constrain(float v) const override;
    void UpdateVisuals() const override;

private:
    void SetFromPointer(Vec2 point);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    Handle<RectTransform> fillRect_;
};

} // namespace engine
