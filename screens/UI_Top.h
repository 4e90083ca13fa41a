#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

namespace engine {
class Text;
}

// The energy and gold bar across the top of the screen. It also owns the rules of spending and
// crediting energy and gold as the screens see them, and the energy recovery countdown.
class UI_Top : public UIParent {
public:
    static inline UI_Top* instance = nullptr;

    engine::Handle<engine::GameObject> m_Setting_Btn_Obj;
    engine::Handle<engine::GameObject> m_Power_Obj;
    engine::Handle<engine::Text> m_PowerNum_Text;
    engine::Handle<engine::GameObject> m_Infinite_Img_Obj;
    engine::Handle<engine::Text> m_PowerRecoveryTime_Text;
    engine::Handle<engine::GameObject> m_FullInfo_Obj;
    engine::Handle<engine::GameObject> m_AddPower_Btn_Obj;
    int powerNum = 0;
    bool isRecovery = false;
    engine::Handle<engine::GameObject> m_Gold_Obj;
    engine::Handle<engine::Text> m_GoldNum_Text;
    engine::Handle<engine::GameObject> m_AddGold_Btn_Obj;

    static void Reflect(engine::Fields<UI_Top>& f);
    const char* TypeName() const override { return "UI_Top"; }
    ~UI_Top() override;

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override { UIParent::ClosePanel(isAnim); }
    void Init();

    void OnInit_Power();
    bool OnSubPower(int num);
    void OnAddPower(int num);
    void OnUpdate_RecoverPower();
    void OnInit_Gold();
    bool OnSubGold(int num);
    void OnAddGold(int num);

    void OnClick_AddPower_Btn();
    void OnClick_AddGold_Btn();
    void OnClick_Setting_Btn();

protected:
    void Awake() override;
    // The bar lies where the play screen shows its clock and level.
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override { OnUpdate_RecoverPower(); }

private:
    void IsRecoverPower();
    void ShowPowerNum();
    void ShowInfiniteTime();

    // The bar last drew infinite energy: its end brings back the number and the countdown.
    bool isInfiniteShown = false;
};
