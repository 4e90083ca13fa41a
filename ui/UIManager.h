#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "ui/UIID.h"

#include <vector>

// Shows and hides the pre-built panels by identifier. There is no stack: the panel opened last
// is drawn on top, and each panel closes itself. Once the application root has loaded, it opens
// the loading panel.
class UIManager : public engine::Component {
public:
    // The panel objects by identifier; a slot may be empty and the list shorter than UIID.
    std::vector<engine::Handle<engine::GameObject>> Uis;
    UIID curUIID = UIID::UI_Main;

    static void Reflect(engine::Fields<UIManager>& f) { f.Add("Uis", &UIManager::Uis); }

    static UIManager* Instance() { return _instance; }

    // Shows panel `id` on top of the others and runs its OpenPanel; none for an empty slot.
    static engine::GameObject* OpenUI(UIID id, UIID fromid);
    static void CloseUI(engine::GameObject* obj, bool isAnim);
    static void CloseUIByID(UIID id);
    static void CloseAllUI();
    // The panel in slot `id`, open or not.
    static engine::GameObject* GetUi(UIID id);
    static void ShowWin();
    // A lost level first offers the revive panel.
    static void ShowFail();
    // The loading panel never becomes the current panel.
    static void SetCurUIID(UIID id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task OpenLoadingWhenLoaded();
    static void AddSnapshotSections();

    static inline UIManager* _instance = nullptr;
};
