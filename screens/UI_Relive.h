#pragma once

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Text.h"
#include "ui/UIParent.h"

#include <memory>
#include <vector>

// The revive panel of a level lost to the clock: more time for gold or for a video while the
// day's free revives last, gold for a video, or give up for the fail panel.
class UI_Relive : public UIParent {
public:
    static inline UI_Relive* instance = nullptr;

    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::Text> m_AddGameTime_Text;
    engine::Handle<engine::GameObject> m_Relive_Btn_Obj;
    engine::Handle<engine::Text> m_RelivePrice_Text;
    engine::Handle<engine::GameObject> m_FreeRelive_Btn_Obj;
    engine::Handle<engine::GameObject> m_AddGold_Btn_Obj;
    engine::Handle<engine::Text> m_AddGoldNum_Text;
    engine::Handle<engine::Text> m_LookNum_Text;
    // The revive-for-gold button's picture: 0 when the gold is there, 1 when it is short.
    std::vector<std::shared_ptr<const engine::Sprite>> m_Relive_Sprites;

    static void Reflect(engine::Fields<UI_Relive>& f);
    const char* TypeName() const override { return "UI_Relive"; }
    ~UI_Relive() override;

    void OpenPanel() override;
    // Every way out asks for the closing interstitial.
    void ClosePanel(bool isAnim) override;
    void Init();
    void OnInit_AddGold();
    void OnClick_Relive_Btn();
    void OnClick_FreeRelive_Btn();
    void OnFreeRelive();
    void OnClick_AddGold_Btn();
    void OnAddGold();
    void OnClick_Close_Btn();
    void OnClose();

protected:
    void Awake() override;
    void Update() override { ShowReliveCost(); }

private:
    void OnShow_Open();
    // Short of gold the button looks disabled, yet a press still answers with the prompt.
    void ShowReliveCost();
};
