#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

// The shop panel. Its entries manage themselves; the panel only closes.
class UI_Shop : public UIParent {
public:
    static inline UI_Shop* instance = nullptr;

    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;

    static void Reflect(engine::Fields<UI_Shop>& f);
    const char* TypeName() const override { return "UI_Shop"; }
    ~UI_Shop() override;

    // Gold entries that hid themselves at the day's limit come back to decide again.
    void OpenPanel() override;
    void Init() {}
    void OnClick_Close_Btn();

protected:
    void Awake() override;
};
