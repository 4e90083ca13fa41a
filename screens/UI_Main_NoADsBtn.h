#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

// The home screen's no-ads button: shown on the home screen until the ads are removed, and
// opening the no-ads panel.
class UI_Main_NoADsBtn : public engine::Component {
public:
    engine::Handle<engine::GameObject> m_NoADs_Btn_Obj;

    static void Reflect(engine::Fields<UI_Main_NoADsBtn>& f) {
        f.Add("m_NoADs_Btn_Obj", &UI_Main_NoADsBtn::m_NoADs_Btn_Obj);
    }
    const char* TypeName() const override { return "UI_Main_NoADsBtn"; }

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

private:
    void Refresh();
};
