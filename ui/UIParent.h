#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "ui/UIID.h"

#include <map>
#include <string>

// The base of every panel controller. UIManager writes the identifiers and calls OpenPanel
// after showing the panel and ClosePanel to hide it; overrides call the base last.
class UIParent : public engine::Component {
public:
    // The top bar to show together with this panel; empty for panels without one.
    engine::Handle<engine::GameObject> UI_Top_Obj;
    UIID siruiid = UIID::UI_Main;
    UIID fromuiid = UIID::UI_Main;

    static void Reflect(engine::Fields<UIParent>& f) { f.Add("UI_Top_Obj", &UIParent::UI_Top_Obj); }

    virtual void UpdateUi() {}
    virtual void ResetUiData() {}
    // Shows the top bar, if this panel has one, drawn just above the panel.
    virtual void OpenPanel();
    // Hides the panel, at once or after the 0.5 s its closing animations take.
    virtual void ClosePanel(bool isAnim);
    virtual void OnHubDataLoaded(int /*code*/, const std::map<std::string, std::string>& /*datax*/,
                                 int /*act*/) {}

    // A direct child by exact name; grandchildren are not searched.
    engine::GameObject* FindObj(const std::string& name) const;
    void SetUiId(UIID id) { siruiid = id; }
    UIID GetUiId() const { return siruiid; }
    void SetFromUiId(UIID id) { fromuiid = id; }
    UIID GetFromUiId() const { return fromuiid; }

    // Between a delayed close and the panel's deactivation.
    bool IsClosing() const { return closeTask_ != 0; }
    // Whether a press on this panel's buttons acts now: a closing panel takes none, and none acts
    // while a rewarded video that an earlier press asked for has yet to pay, so a started action
    // cannot start again, nor race its own result.
    bool TakesPresses() const;
    // The panel a widget belongs to: the nearest panel controller at or above it.
    static UIParent* PanelOf(const engine::GameObject* obj);

    static constexpr float kCloseDelay = 0.5f;

private:
    engine::Task CloseAfterDelay();

    unsigned closeTask_ = 0;
};
