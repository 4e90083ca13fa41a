#include "engine/widgets/Scrollbar.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

namespace {

bool Vertical(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::BottomToTop || d == Scrollbar::Direction::TopToBottom;
}

bool Reversed(Scrollbar::Direction d) {
    return d == Scrollbar::Direction::RightToLeft || d == Scrollbar::Direction::TopToBottom;
}

} // namespace

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

float Scrollbar::Constrain(float v) const {
    v = Clamp01(v);
    if (numberOfSteps_ > 1) {
        float steps = static_cast<float>(numberOfSteps_ - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

float Scrollbar::value() const {
    return Constrain(value_);
}

void Scrollbar::Set(float v, bool notify) {
    Settle(value(), Constrain(v), notify);
}

void Scrollbar::Settle(float before, float now, bool notify) {
    value_ = now;
    UpdateVisuals();
    if (notify && now != before) onValueChanged.Invoke(now);
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::SetSize(float s) {
    size_ = Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
    float before = value();
    numberOfSteps_ = n;
    Settle(before, Constrain(value_), true);
}

void Scrollbar::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_ = r;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() const {
    RectTransform* handle = handleRect_.Get();
    if (!handle) return;
    float start = value() * (1 - size());
    float lo = Reversed(direction_) ? 1 - start - size() : start;
    if (Vertical(direction_))
        handle->SetAnchors({0, lo}, {1, lo + size()});
    else
        handle->SetAnchors({lo, 0}, {lo + size(), 1});
}

float Scrollbar::AlongTrack(Vec2 point) const {
    RectTransform* handle = handleRect_.Get();
    RectTransform* track = handle ? handle->parentRect() : nullptr;
    if (!track) return 0;
    Vec2 across = track->NormalizedPoint(point);
    float t = Vertical(direction_) ? across.y : across.x;
    return Reversed(direction_) ? 1 - t : t;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable() || !handleRect_) return;
    float at = AlongTrack(data.position);
    float start = value() * (1 - size());
    bool onHandle = at >= start && at <= start + size();
    grab_ = onHandle ? at - start : size() * 0.5f;
    if (!onHandle) OnDrag(data);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    float free = 1 - size();
    if (!IsInteractable() || !handleRect_ || free <= 0) return;
    SetValue((AlongTrack(data.position) - grab_) / free);
}

void Scrollbar::Reflect(Fields<Scrollbar>& f) {
    f.Inherit<Selectable>()
        .Add("value", &Scrollbar::value_)
        .Add("size", &Scrollbar::size_)
        .Add("numberOfSteps", &Scrollbar::numberOfSteps_)
        .Add("direction", &Scrollbar::direction_)
        .Add("handleRect", &Scrollbar::handleRect_);
}

} // namespace engine
