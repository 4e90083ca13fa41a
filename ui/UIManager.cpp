/*
 * The static calls act on whichever manager woke last and do nothing useful without one. Opening
 * finds the panel's slot, records it as current, tells its UIParent who it is and who opened it,
 * and only then shows it. Closing is left to the UIParent, after which the current identifier goes
 * back to the opener. Two automation sections report the visible panels and the current one.
 */
#include "ui/UIManager.h"

#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/log/Log.h"
#include "ui/UIParent.h"

#include <algorithm>
#include <string>
#include <utility>

using engine::GameObject;

namespace {

// Where an object comes in the draw order: its sibling indexes from the top of the tree.
std::vector<int> DrawOrderKey(const GameObject* g) {
    // The root's own index is left out. Vectors compare element by element with a prefix first, so
    // a parent {2} comes before its child {2, 0}, and both before {3}.
    std::vector<int> key;
    for (; g->parent(); g = g->parent())
        key.push_back(g->GetSiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

} // namespace

void UIManager::Awake() {
    _instance = this;
    AddSnapshotSections();
    StartCoroutine(OpenLoadingWhenLoaded());
}

void UIManager::OnDestroy() {
    // A manager that has been replaced must not clear the newer one's pointer or remove its
    // sections.
    if (_instance != this) return;
    _instance = nullptr;
    engine::Automation::RemoveSection("panels");
    engine::Automation::RemoveSection("curUIID");
}

engine::Task UIManager::OpenLoadingWhenLoaded() {
    co_await engine::WaitUntil{&UI_Config::IsLoadedDone};
    OpenUI(UIID::UI_Loading, UIID::UI_None);
}

GameObject* UIManager::GetUi(UIID id) {
    if (!_instance) return nullptr;
    auto i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(_instance->Uis.size())) return nullptr;
    return _instance->Uis[static_cast<size_t>(i)].Get();
}

GameObject* UIManager::OpenUI(UIID id, UIID fromid) {
    GameObject* obj = GetUi(id);
    if (!obj) return nullptr;
    // Recorded before the panel runs, so if OpenPanel opens another panel, that later identifier
    // remains current.
    SetCurUIID(id);
    UIParent* panel = obj->GetComponent<UIParent>();
    if (panel) {
        // Both identifiers are set before activation, so code run by SetActive or OpenPanel can
        // already read them.
        panel->SetUiId(id);
        panel->SetFromUiId(fromid);
    }
    obj->SetAsLastSibling();
    obj->SetActive(true);
    if (panel) panel->OpenPanel();
    return obj;
}

void UIManager::CloseUI(GameObject* obj, bool isAnim) {
    if (!obj) return;
    UIParent* panel = obj->GetComponent<UIParent>();
    if (!panel) {
        engine::Log::Info("关闭的界面的名称:" + obj->name());
        // An object without a UIParent is only logged: it is not hidden and curUIID stays the
        // same.
        return;
    }
    panel->ClosePanel(isAnim);
    UIID from = panel->GetFromUiId();
    // Only the record changes; the opener is not shown again. A shop opened from UI_Pause gives
    // UI_Pause, and one opened from UI_None gives UI_Main.
    SetCurUIID(from == UIID::UI_None ? UIID::UI_Main : from);
}

void UIManager::CloseUIByID(UIID id) {
    if (GameObject* obj = GetUi(id)) CloseUI(obj, false);
}

void UIManager::CloseAllUI() {
    if (!_instance) return;
    // Filled slots are closed whether or not their panel is showing.
    for (size_t i = 0; i < _instance->Uis.size(); ++i)
        if (GameObject* obj = _instance->Uis[i].Get()) CloseUI(obj, false);
}

void UIManager::ShowWin() {
    OpenUI(UIID::UI_Win, UIID::UI_None);
}

void UIManager::ShowFail() {
    OpenUI(UIID::UI_Relive, UIID::UI_None);
}

void UIManager::SetCurUIID(UIID id) {
    if (!_instance || id == UIID::UI_Loading) return;
    _instance->curUIID = id;
}

void UIManager::AddSnapshotSections() {
    engine::Automation::AddSection("panels", []() -> engine::SnapshotValue {
        if (!_instance) return nullptr;
        std::vector<std::pair<std::vector<int>, UIID>> open;
        for (size_t i = 0; i < _instance->Uis.size(); ++i) {
            GameObject* obj = _instance->Uis[i].Get();
            // A panel under an inactive parent is not listed, even if it is active itself.
            if (obj && obj->activeInHierarchy()) open.emplace_back(DrawOrderKey(obj), static_cast<UIID>(i));
        }
        // Sorting by draw order puts the topmost panel last in the list.
        std::sort(open.begin(), open.end());
        engine::SnapshotValue list = engine::SnapshotValue::MakeArray();
        for (auto& [key, id] : open)
            list.Push(UIIDName(id));
        return list;
    });
    engine::Automation::AddSection("curUIID", []() -> engine::SnapshotValue {
        if (!_instance) return nullptr;
        return UIIDName(_instance->curUIID);
    });
}
