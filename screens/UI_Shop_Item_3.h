#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/Text.h"
#include "screens/ShopBtnType.h"
#include "screens/StoreSeller.h"

#include <string>

// A gold entry of the shop: gold for a rewarded video, a few times a day, or bought.
class UI_Shop_Item_3 : public engine::Component, public StoreSeller {
public:
    int goldNum = 100;
    ShopBtnType btnType = ShopBtnType::Buy_Btn;
    engine::Handle<engine::Text> m_GoldNum_Text;
    engine::Handle<engine::GameObject> m_FreeDraw_Btn_Obj;
    engine::Handle<engine::Text> m_FreeDrawNum_Text;
    engine::Handle<engine::GameObject> m_Buy_Btn_Obj;
    // The store product behind the buy button.
    std::string productId;

    static void Reflect(engine::Fields<UI_Shop_Item_3>& f);
    const char* TypeName() const override { return "UI_Shop_Item_3"; }

    void Init();
    void OnClick_FreeDraw_Btn();
    void OnFreeDraw();
    void OnAddGold();
    void OnClick_Get_Btn() { OnAddGold(); }
    void OnClick_Buy_Btn();
    void OnBuy_Success();

    bool Sells(const std::string& id) const override {
        return btnType == ShopBtnType::Buy_Btn && id == productId;
    }
    void Grant(const std::string& id) override;
    void OnBought(const std::string& /*id*/) override { OnBuy_Success(); }

protected:
    void Awake() override;
    // Every opening of the shop redraws the entry from the profile.
    void OnEnable() override { Init(); }
};
