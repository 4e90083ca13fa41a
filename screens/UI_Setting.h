/*
 * Declares a panel built on UIParent that overrides its open, close and Awake hooks and gives each
 * of the two switches both a click handler and an init method. The sprite lists hold shared
 * pointers to const sprites, so the panel keeps the images alive but cannot alter them through
 * these lists.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

#include <memory>
#include <vector>

namespace engine {
// A forward declaration is enough because sprites are held only through shared_ptr; code that
// reads a Sprite needs its full definition.
struct Sprite;
}

// The settings panel with the sound and vibration switches, stored the moment they are pressed.
class UI_Setting : public UIParent {
public:
    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::GameObject> m_Sound_Btn_Obj;
    std::vector<std::shared_ptr<const engine::Sprite>> m_Sound_Sprites; // 0 on, 1 off
    engine::Handle<engine::GameObject> m_Shake_Btn_Obj;
    std::vector<std::shared_ptr<const engine::Sprite>> m_Shake_Sprites; // 0 on, 1 off

    static void Reflect(engine::Fields<UI_Setting>& f);
    const char* TypeName() const override { return "UI_Setting"; }

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;

    void OnClick_Sound_Btn();
    void OnClick_Shake_Btn();
    void OnClick_Close_Btn();
    void OnInit_Sound_Btn();
    void OnInit_Shake_Btn();

protected:
    void Awake() override;

private:
    void PlayAnimations(bool reverse);
};
