/*
 * Declares the panel both as a UI screen, with the open and close overrides, and as a store
 * seller, with Sells, Grant and OnBought. Offer data sits in public fields that Reflect registers
 * by name, so renaming a field means changing its string too.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "engine/widgets/Text.h"
#include "screens/StoreSeller.h"
#include "ui/UIParent.h"

#include <string>

// The no-ads panel with two offers: ads removed (0), and ads removed with unlimited energy
// and gold (1).
class UI_NoADs : public UIParent, public StoreSeller {
public:
    engine::Handle<engine::GameObject> m_Panel_Obj;
    engine::Handle<engine::GameObject> m_UI_Obj;
    engine::Handle<engine::GameObject> m_Close_Btn_Obj;
    engine::Handle<engine::Text> m_PowerTime_Text;
    engine::Handle<engine::Text> m_GoldNum_Text;
    // This value and goldNum feed both the labels and Grant, so what is shown and what is given
    // agree.
    int powerTime = 3600;
    int goldNum = 0;
    // The buy buttons and store products of the two offers.
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj_0;
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj_1;
    std::string productId_0;
    std::string productId_1;

    static void Reflect(engine::Fields<UI_NoADs>& f);
    const char* TypeName() const override { return "UI_NoADs"; }

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override;
    void Init();
    void OnClick_Close_Btn();
    void OnBuy_Success_0();
    void OnBuy_Success_1();

    // Both offers are matched by exact id; Grant and OnBought then tell them apart.
    bool Sells(const std::string& id) const override { return id == productId_0 || id == productId_1; }
    void Grant(const std::string& id) override;
    void OnBought(const std::string& id) override;

protected:
    void Awake() override;

private:
    engine::Task IOnBuy_Success(bool withBonus);
};
