/*
 * Joins a scene component to the StoreSeller interface, so that a purchase can be matched to this
 * entry by product id, credited and then shown. The amounts are defaults that reflected data can
 * replace, and Init draws them again at every enable.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Text.h"
#include "screens/StoreSeller.h"

#include <string>

// A bundle entry of the shop: bought, it gives gold, props and a period of unlimited energy.
class UI_Shop_Item_2 : public engine::Component, public StoreSeller {
public:
    // An amount of 0 or less is neither credited nor shown as an award, but its count label is
    // still written, as "x0" for example.
    int goldNum = 100;
    int hintNum = 2;
    int magnetNum = 2;
    int coolTimeNum = 2;
    int addTimeNum = 2;
    // Seconds of unlimited energy; 0 or less gives none.
    int powerTime = 3600;
    engine::Handle<engine::Text> m_GoldNum_Text;
    engine::Handle<engine::Text> m_HintNum_Text;
    engine::Handle<engine::Text> m_MagnetNum_Text;
    engine::Handle<engine::Text> m_CoolTimeNum_Text;
    engine::Handle<engine::Text> m_AddTimeNum_Text;
    engine::Handle<engine::GameObject> m_Power_Obj;
    engine::Handle<engine::Text> m_PowerTime_Text;
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj;
    // The same string is sent to the store and compared in Sells, so it has to match the store's
    // id exactly.
    std::string productId;

    static void Reflect(engine::Fields<UI_Shop_Item_2>& f);
    const char* TypeName() const override { return "UI_Shop_Item_2"; }

    void Init();
    void OnClick_Buy_Btn();
    void OnBuy_Success();

    bool Sells(const std::string& id) const override { return id == productId; }
    void Grant(const std::string& id) override;
    // Reports and displays only; adding the goods here as well as in Grant would pay the bundle
    // twice.
    void OnBought(const std::string& /*id*/) override { OnBuy_Success(); }

protected:
    void Awake() override;
    void OnEnable() override { Init(); }
};
