/*
 * Maps the value to the handle's place on its track and back. The handle's start runs from 0 to 1
 * - size, so drawing multiplies the value by that free length and dragging divides by it.
 */
#include "engine/widgets/Scrollbar.h"

#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

void Scrollbar::Awake() {
    ValueBar::Awake();
    UpdateVisuals();
}

float Scrollbar::Constrain(float v) const {
    v = Clamp01(v);
    // Five steps leave four gaps: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A single step would
    // divide by zero.
    if (numberOfSteps_ > 1) {
        float steps = static_cast<float>(numberOfSteps_ - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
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

void Scrollbar::UpdateVisuals() const {
    RectTransform* handle = handleRect_.Get();
    if (!handle) return;
    float start = value() * (1 - size());
    // For value 0.25 and size 0.2 the handle starts at 0.2, or at 1 - 0.2 - 0.2 = 0.6 when
    // reversed.
    float lo = reversed() ? 1 - start - size() : start;
    AnchorOnAxis(*handle, lo, lo + size());
}

float Scrollbar::Along(Vec2 point) const {
    RectTransform* handle = handleRect_.Get();
    RectTransform* track = handle ? handle->parentRect() : nullptr;
    return track ? AlongTrack(*track, point) : 0;
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    ValueBar::OnPointerDown(data);
    if (!IsInteractable() || !handleRect_) return;
    float at = Along(data.position);
    float start = value() * (1 - size());
    bool onHandle = at >= start && at <= start + size();
    // On the handle, the grip offset is kept so it doesn't jump. Beside it, half the size centres
    // it: a press at 0.8 with size 0.2 gives (0.8 - 0.1) / 0.8 = 0.875.
    grab_ = onHandle ? at - start : size() * 0.5f;
    if (!onHandle) OnDrag(data);
}

void Scrollbar::OnDrag(const PointerEventData& data) {
    float free = 1 - size();
    if (!IsInteractable() || !handleRect_ || free <= 0) return;
    SetValue((Along(data.position) - grab_) / free);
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
