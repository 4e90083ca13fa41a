/*
 * Each helper tests the handle, and those needing a component test the lookup too, so a panel with
 * an unset field simply skips that step.
 */
#include "ui/PanelPattern.h"

#include "engine/widgets/Button.h"
#include "ui/EasyAnimationTemplateMethod.h"

namespace {

void PlayAnimation(const engine::Handle<engine::GameObject>& obj, bool reverse) {
    auto* anim = obj ? obj->GetComponent<EasyAnimation::EasyAnimationTemplateMethod>() : nullptr;
    if (!anim) return;
    // The direction is set before Play so that the run starts with it.
    anim->isReverse = reverse;
    anim->Play();
}

} // namespace

void PlayPanelAnimations(const engine::Handle<engine::GameObject>& panel,
                         const engine::Handle<engine::GameObject>& ui, bool reverse) {
    PlayAnimation(panel, reverse);
    PlayAnimation(ui, reverse);
}

void BindClick(const engine::Handle<engine::GameObject>& obj, std::function<void()> handler) {
    // Each call adds another listener and removes none, so bind a handler once.
    if (auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener(std::move(handler));
}

void ShowObject(const engine::Handle<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
