#include "engine/widgets/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Graphic.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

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
    if (Graphic* old = targetGraphic_.Get()) old->SetTint(Color::White());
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
    Graphic* g = targetGraphic_.Get();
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

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

} // namespace engine
