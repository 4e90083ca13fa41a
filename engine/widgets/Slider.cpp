/*
 * Keeps a value within a range and shows it as a fill and a handle. Pointer input and drawing both
 * go through the normalised 0..1 value, so the range, which may run backwards, matters only in the
 * conversion between the two.
 */
#include "engine/widgets/Slider.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Awake() {
    ValueBar::Awake();
    // The value may have been loaded straight into its field, so it is brought into range before
    // the first drawing.
    value_ = Constrain(value_);
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // The limits are sorted because the minimum may be the larger one.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    // The value is read before the limits change, so Settle receives the one that held under the
    // old range.
    float before = value();
    minValue_ = min;
    maxValue_ = max;
    Settle(before, Constrain(before), true);
}

void Slider::SetWholeNumbers(bool on) {
    float before = value();
    wholeNumbers_ = on;
    Settle(before, Constrain(before), true);
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A backwards range works: from 10 to 0, a value of 8 gives -2 / -10
    // = 0.2.
    if (maxValue_ == minValue_) return 0;
    return Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(minValue_, maxValue_, Clamp01(n)));
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    float n = normalizedValue();
    // Along the slider's axis the fill spans [0, n], or [1 - n, 1] when it runs backwards.
    float lo = reversed() ? 1 - n : 0;
    float hi = reversed() ? 1 : n;
    if (RectTransform* fill = fillRect_.Get()) AnchorOnAxis(*fill, lo, hi);
    if (RectTransform* handle = handleRect_.Get()) {
        // The handle sits at the fill's moving end: for n = 0.3 that is 0.3, or 0.7 when reversed.
        // Equal ends make it a point anchor.
        float at = reversed() ? lo : hi;
        AnchorOnAxis(*handle, at, at);
    }
}

void Slider::SetFromPointer(Vec2 point) {
    // The track is the handle's parent, or else the fill's; the normalized value clamps the
    // pointer to the track.
    RectTransform* moved = handleRect_ ? handleRect_.Get() : fillRect_.Get();
    RectTransform* track = moved ? moved->parentRect() : nullptr;
    if (track) SetNormalizedValue(AlongTrack(*track, point));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    ValueBar::OnPointerDown(data);
    // A press moves the value at once, without waiting for a drag to begin.
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::Reflect(Fields<Slider>& f) {
    // The value, direction and handle fields belong to a base class but are listed here, since
    // only Selectable is inherited from.
    f.Inherit<Selectable>()
        .Add("minValue", &Slider::minValue_)
        .Add("maxValue", &Slider::maxValue_)
        .Add("wholeNumbers", &Slider::wholeNumbers_)
        .Add("value", &Slider::value_)
        .Add("direction", &Slider::direction_)
        .Add("fillRect", &Slider::fillRect_)
        .Add("handleRect", &Slider::handleRect_);
}

} // namespace engine
