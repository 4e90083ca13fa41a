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
    int axis = Vertical(direction_) ? 1 : 0;
    bool reversed = Reversed(direction_);
    if (RectTransform* fill = fillRect_.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (axis == 0) {
            (reversed ? lo.x : hi.x) = reversed ? 1 - n : n;
        } else {
            (reversed ? lo.y : hi.y) = reversed ? 1 - n : n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.Get()) {
        float at = reversed ? 1 - n : n;
        if (axis == 0)
            handle->SetAnchors({at, 0}, {at, 1});
        else
            handle->SetAnchors({0, at}, {1, at});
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
