/*
 * Runs a gold entry in one of two modes chosen by btnType: bought in the store, or drawn free
 * after a rewarded video. Init shows the button for the mode, or switches the entry off once the
 * free draws are used up. A finished video goes through OnFreeDraw, which counts the draw, starts
 * the award animation and runs Init again; a purchase is credited in Grant and shown in
 * OnBuy_Success.
 */
#include "screens/UI_Shop_Item_3.h"

#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/StaticData.h"
#include "engine/services/Store.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/OfferDisplay.h"
#include "ui/PanelTools.h"

void UI_Shop_Item_3::Reflect(engine::Fields<UI_Shop_Item_3>& f) {
    f.Add("goldNum", &UI_Shop_Item_3::goldNum)
        .Add("btnType", &UI_Shop_Item_3::btnType)
        .Add("m_GoldNum_Text", &UI_Shop_Item_3::m_GoldNum_Text)
        .Add("m_FreeDraw_Btn_Obj", &UI_Shop_Item_3::m_FreeDraw_Btn_Obj)
        .Add("m_FreeDrawNum_Text", &UI_Shop_Item_3::m_FreeDrawNum_Text)
        .Add("m_Buy_Btn_Obj", &UI_Shop_Item_3::m_Buy_Btn_Obj)
        .Add("productId", &UI_Shop_Item_3::productId);
}

void UI_Shop_Item_3::Awake() {
    PanelTools::Bind(m_FreeDraw_Btn_Obj, [this] { OnClick_FreeDraw_Btn(); });
    PanelTools::Bind(m_Buy_Btn_Obj, [this] { OnClick_Buy_Btn(); });
}

void UI_Shop_Item_3::Init() {
    if (m_GoldNum_Text) m_GoldNum_Text->SetText(std::to_string(goldNum));
    // Both buttons are hidden first, so a repeated Init cannot leave the one from an earlier state
    // showing.
    PanelTools::SetShown(m_FreeDraw_Btn_Obj, false);
    PanelTools::SetShown(m_Buy_Btn_Obj, false);
    if (btnType == ShopBtnType::Buy_Btn) {
        PanelTools::SetShown(m_Buy_Btn_Obj, true);
        return;
    }
    int taken = UserData::GetFreeDrawGoldNum();
    // The label shows what is left: with a limit of 5 and 2 taken it reads 3, and at 5 taken the
    // entry goes.
    if (taken < StaticData::addGold_LookADNum) {
        if (m_FreeDrawNum_Text)
            m_FreeDrawNum_Text->SetText(std::to_string(StaticData::addGold_LookADNum - taken));
        PanelTools::SetShown(m_FreeDraw_Btn_Obj, true);
    } else {
        // Switching itself off also means OnEnable will not run again until someone else activates
        // the entry, which UI_Shop::OpenPanel does.
        gameObject()->SetActive(false);
    }
}

void UI_Shop_Item_3::OnClick_FreeDraw_Btn() {
    if (GameAdvert::instance)
        GameAdvert::instance->ShowRequestRewardBasedVideo("Shop_FreeDraw", [this] { OnFreeDraw(); });
}

void UI_Shop_Item_3::OnFreeDraw() {
    // Has to be stored before Init below, which reads the count back to redraw the number or hide
    // the entry.
    UserData::SetFreeDrawGoldNum(UserData::GetFreeDrawGoldNum() + 1);
    OnAddGold();
    Init();
}

// Makes no direct call to UserData::AddGold: the amount is handed over with the animation, unlike
// the purchase path, where Grant adds it.
void UI_Shop_Item_3::OnAddGold() {
    if (goldNum > 0 && Qel_Game::instance && m_GoldNum_Text)
        Qel_Game::instance->OnAddAwardAnim(0, goldNum, m_GoldNum_Text->gameObject()->position());
}

void UI_Shop_Item_3::OnClick_Buy_Btn() {
    engine::Store::Purchase(productId);
}

void UI_Shop_Item_3::Grant(const std::string& /*id*/) {
    if (goldNum > 0) UserData::AddGold(goldNum);
}

void UI_Shop_Item_3::OnBuy_Success() {
    StatisticData::OnStatistic_BuySuccess();
    if (goldNum > 0 && m_GoldNum_Text) ShowGrantedAward(0, m_GoldNum_Text->gameObject()->position());
}
