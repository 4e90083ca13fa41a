/*
 * Derives one of three states from the interactable and pressed flags and shows it as a tint on
 * the target graphic. Whatever changes a flag, a colour or the graphic calls ApplyTint afterwards,
 * so the tint follows the state.
 */
#include "engine/widgets/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Graphic.h"

namespace engine {

void Selectable::Awake() {
    ApplyTint();
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

// Clears the press so the widget doesn't come back looking pressed. The disabled tint depends on
// the interactable flag alone, so a switched-off component shows its normal colour.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    if (!on) pressed_ = false;
    ApplyTint();
}

Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic must be reset before the handle changes, since targetGraphic() would then
    // find the new one.
    if (Graphic* old = targetGraphic()) old->SetTint(Color::White());
    targetGraphic_ = g;
    ApplyTint();
}

void Selectable::SetColors(Color normal, Color pressed, Color disabled) {
    normalColor_ = normal;
    pressedColor_ = pressed;
    disabledColor_ = disabled;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
    case State::Normal:
        g->SetTint(normalColor_);
        break;
    case State::Pressed:
        g->SetTint(pressedColor_);
        break;
    case State::Disabled:
        g->SetTint(disabledColor_);
        break;
    }
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

// Unlike the press, this has no usability check, so a release clears the flag even if the widget
// was disabled meanwhile.
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::Reflect(Fields<Selectable>& f) {
    f.Add("interactable", &Selectable::interactable_)
        .Add("targetGraphic", &Selectable::targetGraphic_)
        .Add("normalColor", &Selectable::normalColor_)
        .Add("pressedColor", &Selectable::pressedColor_)
        .Add("disabledColor", &Selectable::disabledColor_);
}

} // namespace engine
