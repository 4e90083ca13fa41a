#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "play/GameState.h"
#include "ui/UIParent.h"

// The pause panel: resume, home, or restart the level for one energy.
class UI_Pause : public UIParent {
public:
    // Null until a panel has run Awake, so users must test it first.
    static inline UI_Pause* instance = nullptr;

    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::GameObject> m_Main_Btn_Obj;
    engine::Handle<engine::GameObject> m_Restart_Btn_Obj;

    static void Reflect(engine::Fields<UI_Pause>& f);
    const char* TypeName() const override { return "UI_Pause"; }
    ~UI_Pause() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;
    // Shared end of the three button handlers; it also sets the game back to playing.
    void OnClose();
    void OnClick_Close_Btn();
    void OnClick_Main_Btn();
    void OnClick_Restart_Btn();

protected:
    void Awake() override;

private:
    // The play state the panel found, given back on resume.
    GameState foundState = GameState::Playing;
};
