#include "ui/UIParent.h"

#include "ads/GameAdvert.h"

void UIParent::OpenPanel() {
    // A panel opened again while its delayed close is pending stays open.
    if (closeTask_) {
        StopCoroutine(closeTask_);
        closeTask_ = 0;
    }
    engine::GameObject* top = UI_Top_Obj.Get();
    if (!top || top == gameObject()) return;
    top->SetActive(true);
    if (auto* bar = top->GetComponent<UIParent>()) bar->OpenPanel();
    if (top->parent() != gameObject()->parent()) return;
    // Directly after this panel, so the bar is drawn just above it and below any later panel.
    int here = gameObject()->GetSiblingIndex();
    top->SetSiblingIndex(top->GetSiblingIndex() < here ? here : here + 1);
}

void UIParent::ClosePanel(bool isAnim) {
    if (!gameObject()->activeInHierarchy()) return;
    if (!isAnim) {
        gameObject()->SetActive(false);
        return;
    }
    if (closeTask_) StopCoroutine(closeTask_);
    closeTask_ = StartCoroutine(CloseAfterDelay());
}

bool UIParent::TakesPresses() const {
    if (IsClosing()) return false;
    return !GameAdvert::instance || !GameAdvert::instance->IsRewardPending();
}

UIParent* UIParent::PanelOf(const engine::GameObject* obj) {
    return obj ? obj->GetComponentInParent<UIParent>() : nullptr;
}

engine::GameObject* UIParent::FindObj(const std::string& name) const {
    return gameObject()->Find(name);
}

engine::Task UIParent::CloseAfterDelay() {
    co_await engine::WaitForSeconds{kCloseDelay};
    closeTask_ = 0;
    gameObject()->SetActive(false);
}
