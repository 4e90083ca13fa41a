#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "ui/EasyAnimationTemplateMethod.h"
#include "ui/UIParent.h"

#include <functional>
#include <utility>

// Small steps every panel takes: binding a button, showing an object, playing its eased animation.
namespace PanelTools {

// Every button of a panel is bound here, so every press passes the panel's guard.
inline void Bind(const engine::Handle<engine::GameObject>& obj, std::function<void()> handler) {
    auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    engine::Handle<engine::GameObject> pressed = obj;
    button->onClick.AddListener([pressed, handler = std::move(handler)] {
        const UIParent* panel = UIParent::PanelOf(pressed.Get());
        if (panel && !panel->TakesPresses()) return;
        handler();
    });
}

inline void SetShown(const engine::Handle<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Plays the object's eased animation forwards (opening) or backwards (closing).
inline void PlayEase(const engine::Handle<engine::GameObject>& obj, bool reverse) {
    auto* anim = obj ? obj->GetComponent<EasyAnimation::EasyAnimationTemplateMethod>() : nullptr;
    if (!anim) return;
    anim->isReverse = reverse;
    anim->Play();
}

// A dialog's two eased layout objects, played together.
inline void PlayEase(const engine::Handle<engine::GameObject>& panel,
                     const engine::Handle<engine::GameObject>& ui, bool reverse) {
    PlayEase(panel, reverse);
    PlayEase(ui, reverse);
}

} // namespace PanelTools
