#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "play/GameState.h"
#include "ui/UIParent.h"

// The guide panel: it holds play paused until it is closed.
class UI_NoviceGuide : public UIParent {
public:
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;

    static void Reflect(engine::Fields<UI_NoviceGuide>& f) {
        f.Inherit<UIParent>().Add("m_Close_Btn_Obj", &UI_NoviceGuide::m_Close_Btn_Obj);
    }
    const char* TypeName() const override { return "UI_NoviceGuide"; }

    // The type is ignored, so the guide behaves the same for each value.
    void Init(int type);
    void OnClick_Close_Btn();

protected:
    void Awake() override;

private:
    // The play state the guide found, on the home screen as in a level; its close gives it back.
    GameState foundState = GameState::Main;
};
