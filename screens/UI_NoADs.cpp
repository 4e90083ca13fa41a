/*
 * Sells two products that both switch the ads off, where the second also gives infinite power and
 * gold. A press on a buy button only starts the store purchase. The goods reach the profile
 * through Grant, while OnBought runs just the display: the award, the home screen refresh, the
 * banner removal, the thanks prompt and the closing of the panel.
 */
#include "screens/UI_NoADs.h"

#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/UI_Config.h"
#include "engine/services/Store.h"
#include "profile/UserData.h"
#include "screens/OfferDisplay.h"
#include "screens/UI_Main.h"
#include "screens/UI_Prompt.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

namespace {

// Both waits are in seconds and run one after the other, so the panel asks to close about 0.1 +
// 0.5 = 0.6 seconds after the display starts.
constexpr float kBeforeGrantShown = 0.1f;
constexpr float kBeforeClose = 0.5f;
// The prompt that thanks the player for the purchase.
constexpr int kThanksPrompt = 2;

} // namespace

void UI_NoADs::Reflect(engine::Fields<UI_NoADs>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_NoADs::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_NoADs::m_UI_Obj)
        .Add("m_Close_Btn_Obj", &UI_NoADs::m_Close_Btn_Obj)
        .Add("m_PowerTime_Text", &UI_NoADs::m_PowerTime_Text)
        .Add("m_GoldNum_Text", &UI_NoADs::m_GoldNum_Text)
        .Add("powerTime", &UI_NoADs::powerTime)
        .Add("goldNum", &UI_NoADs::goldNum)
        .Add("m_Buy_Btn_Obj_0", &UI_NoADs::m_Buy_Btn_Obj_0)
        .Add("m_Buy_Btn_Obj_1", &UI_NoADs::m_Buy_Btn_Obj_1)
        .Add("productId_0", &UI_NoADs::productId_0)
        .Add("productId_1", &UI_NoADs::productId_1);
}

void UI_NoADs::Awake() {
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
    // The lambda captures the panel, so the product id is read at the press and not when the
    // button is bound.
    PanelTools::Bind(m_Buy_Btn_Obj_0, [this] { engine::Store::Purchase(productId_0); });
    PanelTools::Bind(m_Buy_Btn_Obj_1, [this] { engine::Store::Purchase(productId_1); });
}

void UI_NoADs::OpenPanel() {
    PanelTools::PlayEase(m_Panel_Obj, m_UI_Obj, false);
    Init();
    UIParent::OpenPanel();
}

void UI_NoADs::ClosePanel(bool isAnim) {
    PanelTools::PlayEase(m_Panel_Obj, m_UI_Obj, true);
    UIParent::ClosePanel(isAnim);
}

void UI_NoADs::Init() {
    if (m_PowerTime_Text) m_PowerTime_Text->SetText(UI_Config::OnTimeText_3(powerTime));
    // The plus sign is plain text in front of the number: a goldNum of 500 shows as +500.
    if (m_GoldNum_Text) m_GoldNum_Text->SetText("+" + std::to_string(goldNum));
}

void UI_NoADs::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), false);
}

// Writes the goods to the profile and shows nothing. The bonus belongs to productId_1 alone, but
// the ad removal at the end applies to whichever id comes in.
void UI_NoADs::Grant(const std::string& id) {
    if (id == productId_1) {
        UserData::AddInfinitePower(static_cast<float>(powerTime));
        if (goldNum > 0) UserData::AddGold(goldNum);
    }
    UserData::SetRemoveADS(1);
}

// Picks the display only. An id other than productId_1 takes the plain path without the award.
void UI_NoADs::OnBought(const std::string& id) {
    if (id == productId_1)
        OnBuy_Success_1();
    else
        OnBuy_Success_0();
}

void UI_NoADs::OnBuy_Success_0() {
    StartCoroutine(IOnBuy_Success(false));
}

void UI_NoADs::OnBuy_Success_1() {
    StartCoroutine(IOnBuy_Success(true));
}

engine::Task UI_NoADs::IOnBuy_Success(bool withBonus) {
    co_await engine::WaitForSeconds{kBeforeGrantShown};
    StatisticData::OnStatistic_BuySuccess();
    // The award starts from the gold label, so it is skipped when the panel has no such label.
    if (withBonus && m_GoldNum_Text) ShowGrantedAward(0, m_GoldNum_Text->gameObject()->position());
    if (UI_Main::instance) UI_Main::instance->Init();
    if (GameAdvert::instance) GameAdvert::instance->DestroyAllBanner();
    if (engine::GameObject* prompt = UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None))
        prompt->GetComponent<UI_Prompt>()->Init(kThanksPrompt);
    co_await engine::WaitForSeconds{kBeforeClose};
    UIManager::CloseUI(gameObject(), false);
}
