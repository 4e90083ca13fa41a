#include "engine/widgets/Slider.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {

bool Vertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}

bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}

} // namespace

void Slider::Awake() {
    Selectable::Awake();
    value_ = Constrain(value_);
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = Clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::Set(float v, bool notify) {
    Settle(value(), Constrain(v), notify);
}

void Slider::Settle(float before, float now, bool notify) {
    value_ = now;
    UpdateVisuals();
    if (notify && now != before) onValueChanged.Invoke(now);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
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
    if (maxValue_ == minValue_) return 0;
    return Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Lerp(minValue_, maxValue_, Clamp01(n)));
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Slider::UpdateVisuals() const {
    float n = normalizedValue();
    bool vertical = Vertical(direction_);
    bool reversed = Reversed(direction_);
    // Along the slider's axis the fill spans [0, n], or [1 - n, 1] when it runs backwards.
    float lo = reversed ? 1 - n : 0;
    float hi = reversed ? 1 : n;
    if (RectTransform* fill = fillRect_.Get()) {
        if (vertical)
            fill->SetAnchors({0, lo}, {1, hi});
        else
            fill->SetAnchors({lo, 0}, {hi, 1});
    }
    if (RectTransform* handle = handleRect_.Get()) {
        float at = reversed ? lo : hi;
        if (vertical)
            handle->SetAnchors({0, at}, {1, at});
        else
            handle->SetAnchors({at, 0}, {at, 1});
    }
}

void Slider::SetFromPointer(Vec2 point) {
    // The track is the handle's parent, or else the fill's.
    RectTransform* moved = handleRect_ ? handleRect_.Get() : fillRect_.Get();
    RectTransform* track = moved ? moved->parentRect() : nullptr;
    if (!track) return;
    Vec2 across = track->NormalizedPoint(point);
    float n = Clamp01(Vertical(direction_) ? across.y : across.x);
    SetNormalizedValue(Reversed(direction_) ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::Reflect(Fields<Slider>& f) {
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
