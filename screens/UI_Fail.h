#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

// The fail panel after a declined revive; its only button leads home on the same level.
class UI_Fail : public UIParent {
public:
    static inline UI_Fail* instance = nullptr;

    engine::Handle<engine::GameObject> m_Restart_Btn_Obj;

    static void Reflect(engine::Fields<UI_Fail>& f) {
        f.Inherit<UIParent>().Add("m_Restart_Btn_Obj", &UI_Fail::m_Restart_Btn_Obj);
    }
    const char* TypeName() const override { return "UI_Fail"; }
    ~UI_Fail() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override { UIParent::ClosePanel(isAnim); }
    void OnClick_Restart_Btn();

protected:
    void Awake() override;
};
