/*
 * Shows the sound and shake switches and flips them in the profile. The panel keeps no copy of
 * either setting: a press changes the stored value, and the picture is then drawn again from what
 * is stored. Opening the panel redraws both switches in the same way.
 */
#include "screens/UI_Setting.h"

#include "engine/widgets/Image.h"
#include "profile/UserData.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

namespace {

// The switch picture is the image of the button's child 0.
void ShowSwitch(const engine::Handle<engine::GameObject>& button,
                const std::vector<std::shared_ptr<const engine::Sprite>>& sprites, bool on) {
    engine::GameObject* child = button ? button->GetChild(0) : nullptr;
    auto* image = child ? child->GetComponent<engine::Image>() : nullptr;
    // Sprite 0 is the picture for on and sprite 1 the one for off. If the list is too short or the
    // image is missing, the button keeps its present picture.
    std::size_t index = on ? 0 : 1;
    if (image && index < sprites.size()) image->SetSprite(sprites[index]);
}

} // namespace

void UI_Setting::Reflect(engine::Fields<UI_Setting>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_Setting::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_Setting::m_UI_Obj)
        .Add("m_Close_Btn_Obj", &UI_Setting::m_Close_Btn_Obj)
        .Add("m_Sound_Btn_Obj", &UI_Setting::m_Sound_Btn_Obj)
        .Add("m_Sound_Sprites", &UI_Setting::m_Sound_Sprites)
        .Add("m_Shake_Btn_Obj", &UI_Setting::m_Shake_Btn_Obj)
        .Add("m_Shake_Sprites", &UI_Setting::m_Shake_Sprites);
}

void UI_Setting::Awake() {
    auto bind = [this](const engine::Handle<engine::GameObject>& obj, void (UI_Setting::*handler)()) {
        // The handler is captured by value, because the callback runs long after this helper and
        // its parameters are gone.
        PanelTools::Bind(obj, [this, handler] { (this->*handler)(); });
    };
    bind(m_Close_Btn_Obj, &UI_Setting::OnClick_Close_Btn);
    bind(m_Sound_Btn_Obj, &UI_Setting::OnClick_Sound_Btn);
    bind(m_Shake_Btn_Obj, &UI_Setting::OnClick_Shake_Btn);
}

void UI_Setting::OpenPanel() {
    PlayAnimations(false);
    // The switches show the stored values, not whatever the layout or a last press left.
    OnInit_Sound_Btn();
    OnInit_Shake_Btn();
    UIParent::OpenPanel();
}

void UI_Setting::ClosePanel(bool isAnim) {
    // Plays the opening animations backwards, started before the base class closes the panel.
    PlayAnimations(true);
    UIParent::ClosePanel(isAnim);
}

void UI_Setting::PlayAnimations(bool reverse) {
    PanelTools::PlayEase(m_Panel_Obj, reverse);
    PanelTools::PlayEase(m_UI_Obj, reverse);
}

void UI_Setting::OnClick_Sound_Btn() {
    // The stored value decides the direction of the flip, so the switch follows the profile even
    // if the setting was changed elsewhere while the panel was open.
    if (UserData::IsOpenSound())
        UserData::CloseSound();
    else
        UserData::OpenSound();
    OnInit_Sound_Btn();
}

void UI_Setting::OnClick_Shake_Btn() {
    if (UserData::IsOpenShake())
        UserData::CloseShake();
    else
        UserData::OpenShake();
    // Must follow the change above, since it reads the stored value again to choose the picture.
    OnInit_Shake_Btn();
}

void UI_Setting::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), true);
}

void UI_Setting::OnInit_Sound_Btn() {
    // The list order matters here: m_Sound_Sprites needs the on picture first and the off picture
    // second.
    ShowSwitch(m_Sound_Btn_Obj, m_Sound_Sprites, UserData::IsOpenSound());
}

void UI_Setting::OnInit_Shake_Btn() {
    ShowSwitch(m_Shake_Btn_Obj, m_Shake_Sprites, UserData::IsOpenShake());
}
