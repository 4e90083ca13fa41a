#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

namespace engine {
class Text;
}

// The energy panel: the current energy and the time to the next point, energy for a rewarded
// video, and at 0 energy a pack of energy for gold.
class UI_AddPower : public UIParent {
public:
    static inline UI_AddPower* instance = nullptr;

    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::Text> m_CurPowerNum_Text;
    engine::Handle<engine::Text> m_RecoveryTime_Text;
    engine::Handle<engine::GameObject> m_FreeAddPower_Item_Obj;
    engine::Handle<engine::Text> m_ADsAddPowerNum_Text;
    engine::Handle<engine::GameObject> m_FreeAddPower_Btn_Obj;
    engine::Handle<engine::GameObject> m_BuyPower_Item_Obj;
    engine::Handle<engine::Text> m_GoldAddPowerNum_Text;
    engine::Handle<engine::GameObject> m_BuyPower_Btn_Obj;
    engine::Handle<engine::Text> m_BuyPrice_Text;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;

    static void Reflect(engine::Fields<UI_AddPower>& f);
    const char* TypeName() const override { return "UI_AddPower"; }
    ~UI_AddPower() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;
    void Init();

    void OnClick_FreeAddPower_Btn();
    void OnAddPower_1();
    void OnClick_BuyPower_Btn();
    void OnAddPower_2();
    void OnClick_Close_Btn();

protected:
    void Awake() override;
    void Update() override;

private:
    void PlayAnimations(bool reverse);
    // Without the gold offer the panel ends below the video card, so no empty card slot shows.
    void FitToOffers(bool goldOffer);
    // Seconds until the next energy point, never below 0.
    static float RecoveryLeft();

    // Set from the close until the next opening: a closing panel does not close itself again.
    bool isClosing = false;
    int shownPower = 0;
    // The laid-out panel with both cards: its height and centre, the video card's centre, and
    // the step from one card to the next.
    float fullHeight = 0, fullY = 0, videoY = 0, cardStep = 0;
};
