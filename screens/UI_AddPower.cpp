/*
 * Tops up the player's energy, either for a rewarded video or, when energy is at 0, for gold.
 * Opening runs Init, which fills in the texts and sizes the panel for one card or two; Update then
 * follows the countdown and the stored energy, and closes the panel once energy is at its maximum.
 * Both ways of getting energy end by handing the amount to Qel_Game's award animation and closing
 * through UIManager. Energy and its clock are read from UserData; nothing here writes them
 * directly.
 */
#include "screens/UI_AddPower.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Top.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>

namespace {

// The kind number OnAddAwardAnim gets for energy. Gold and props go through the same call with
// their own numbers, so this one must stay distinct from them.
constexpr int kPowerType = 1;

void FlyPower(int num, const engine::Handle<engine::GameObject>& from) {
    if (Qel_Game::instance && from) Qel_Game::instance->OnAddAwardAnim(kPowerType, num, from->position());
}

} // namespace

void UI_AddPower::Reflect(engine::Fields<UI_AddPower>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_AddPower::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_AddPower::m_UI_Obj)
        .Add("m_CurPowerNum_Text", &UI_AddPower::m_CurPowerNum_Text)
        .Add("m_RecoveryTime_Text", &UI_AddPower::m_RecoveryTime_Text)
        .Add("m_FreeAddPower_Item_Obj", &UI_AddPower::m_FreeAddPower_Item_Obj)
        .Add("m_ADsAddPowerNum_Text", &UI_AddPower::m_ADsAddPowerNum_Text)
        .Add("m_FreeAddPower_Btn_Obj", &UI_AddPower::m_FreeAddPower_Btn_Obj)
        .Add("m_BuyPower_Item_Obj", &UI_AddPower::m_BuyPower_Item_Obj)
        .Add("m_GoldAddPowerNum_Text", &UI_AddPower::m_GoldAddPowerNum_Text)
        .Add("m_BuyPower_Btn_Obj", &UI_AddPower::m_BuyPower_Btn_Obj)
        .Add("m_BuyPrice_Text", &UI_AddPower::m_BuyPrice_Text)
        .Add("m_Close_Btn_Obj", &UI_AddPower::m_Close_Btn_Obj);
}

// Clears the pointer only if it is still this panel's, so a late destruction can't wipe out a
// newer panel that has registered itself in Awake.
UI_AddPower::~UI_AddPower() {
    if (instance == this) instance = nullptr;
}

void UI_AddPower::Awake() {
    instance = this;
    PanelTools::Bind(m_FreeAddPower_Btn_Obj, [this] { OnClick_FreeAddPower_Btn(); });
    PanelTools::Bind(m_BuyPower_Btn_Obj, [this] { OnClick_BuyPower_Btn(); });
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
    // Measures the layout as authored, before FitToOffers has changed it. With the video card at y
    // 100 and the gold card at y -100, the step is 200. If a part is missing the step stays 0, and
    // FitToOffers then leaves the panel alone.
    auto* panel = m_UI_Obj ? m_UI_Obj->GetComponent<engine::RectTransform>() : nullptr;
    auto* video =
        m_FreeAddPower_Item_Obj ? m_FreeAddPower_Item_Obj->GetComponent<engine::RectTransform>() : nullptr;
    auto* gold = m_BuyPower_Item_Obj ? m_BuyPower_Item_Obj->GetComponent<engine::RectTransform>() : nullptr;
    if (panel && video && gold) {
        fullHeight = panel->sizeDelta().y;
        fullY = panel->anchoredPosition().y;
        videoY = video->anchoredPosition().y;
        cardStep = videoY - gold->anchoredPosition().y;
    }
}

// Works from the measured sizes, not the current ones, so repeated openings don't shrink the panel
// further each time. With a height of 800 and a step of 200, the panel without the gold card is
// 600 high and its centre rises by 100: the top edge stays put and the bottom edge rises by 200.
void UI_AddPower::FitToOffers(bool goldOffer) {
    auto* panel = m_UI_Obj ? m_UI_Obj->GetComponent<engine::RectTransform>() : nullptr;
    auto* video =
        m_FreeAddPower_Item_Obj ? m_FreeAddPower_Item_Obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!panel || !video || cardStep <= 0) return;
    // The top edge stays where it is; the bottom edge comes up by one card.
    float cut = goldOffer ? 0 : cardStep;
    panel->SetSizeDelta({panel->sizeDelta().x, fullHeight - cut});
    panel->SetAnchoredPosition({panel->anchoredPosition().x, fullY + cut / 2});
    // The card moves down by the same half step the panel's centre went up, so it keeps its place
    // under the top edge.
    video->SetAnchoredPosition({video->anchoredPosition().x, videoY - cut / 2});
}

void UI_AddPower::OpenPanel() {
    // Cleared on each opening, since Update does nothing while it is set.
    isClosing = false;
    PlayAnimations(false);
    Init();
    UIParent::OpenPanel();
}

void UI_AddPower::ClosePanel(bool isAnim) {
    isClosing = true;
    PlayAnimations(true);
    UIParent::ClosePanel(isAnim);
}

void UI_AddPower::PlayAnimations(bool reverse) {
    PanelTools::PlayEase(m_Panel_Obj, reverse);
    PanelTools::PlayEase(m_UI_Obj, reverse);
}

// The period less the time since the stored "power" time. With a period of 300 s, 120 s elapsed
// gives 180 and 310 s gives 0; a stored time that lies in the future gives 300.
float UI_AddPower::RecoveryLeft() {
    float e = static_cast<float>(UI_Config::GetTimeDifference(UserData::GetTodayTime("power")));
    // Past the end of a period the bar credits the point; until then the clock shows 00:00. It
    // never shows more than a period.
    const float period = static_cast<float>(StaticData::powerRecoveryTime);
    return std::clamp(period - e, 0.0f, period);
}

void UI_AddPower::Init() {
    int power = UserData::GetPower();
    shownPower = power;
    if (m_CurPowerNum_Text) m_CurPowerNum_Text->SetText(std::to_string(power));
    if (m_ADsAddPowerNum_Text) m_ADsAddPowerNum_Text->SetText("+" + std::to_string(StaticData::ADAddPower));
    if (m_GoldAddPowerNum_Text)
        m_GoldAddPowerNum_Text->SetText("+" + std::to_string(StaticData::buyAddPower));
    float r = RecoveryLeft();
    if (m_RecoveryTime_Text) m_RecoveryTime_Text->SetText(UI_Config::GetTimeText_Minute(r));
    if (r <= 0 && power >= StaticData::maxPower) OnClick_Close_Btn();
    // The gold card and the panel's size must follow the same condition, or the panel would show
    // an empty slot or cut the card off.
    if (m_BuyPower_Item_Obj) m_BuyPower_Item_Obj->SetActive(power == 0);
    FitToOffers(power == 0);
    if (power == 0 && m_BuyPrice_Text) m_BuyPrice_Text->SetText(std::to_string(StaticData::buyPowerPrice));
}

void UI_AddPower::Update() {
    if (isClosing) return;
    float r = RecoveryLeft();
    if (m_RecoveryTime_Text) m_RecoveryTime_Text->SetText(UI_Config::GetTimeText_Minute(r));
    // The bar credits a point and restarts the clock in the fixed step, often before this frame
    // sees the countdown at 0: a point that arrived counts as the countdown's end too.
    int power = UserData::GetPower();
    // Goes on only when the countdown is at 0 or the energy differs from what is shown. If 3 is
    // shown and the profile already holds 4 with a restarted clock, the second test catches it.
    if (r > 0 && power == shownPower) return;
    shownPower = power;
    if (m_CurPowerNum_Text) m_CurPowerNum_Text->SetText(std::to_string(power));
    if (power >= StaticData::maxPower) OnClick_Close_Btn();
}

void UI_AddPower::OnClick_FreeAddPower_Btn() {
    if (!GameAdvert::instance) return;
    // The video can end after the panel is gone, so the callback holds a handle and tests it
    // instead of relying on a bare this.
    engine::Handle<UI_AddPower> self = this;
    GameAdvert::instance->ShowRequestRewardBasedVideo("AddPower", [self] {
        if (self) self->OnAddPower_1();
    });
}

void UI_AddPower::OnAddPower_1() {
    // The animation takes its starting position from the button before the close begins.
    FlyPower(StaticData::ADAddPower, m_FreeAddPower_Btn_Obj);
    OnClick_Close_Btn();
}

void UI_AddPower::OnClick_BuyPower_Btn() {
    // Through the bar, which shows the gold left (or the not-enough-gold prompt).
    if (UI_Top::instance && UI_Top::instance->OnSubGold(StaticData::buyPowerPrice)) OnAddPower_2();
}

void UI_AddPower::OnAddPower_2() {
    FlyPower(StaticData::buyAddPower, m_BuyPower_Btn_Obj);
    OnClick_Close_Btn();
}

void UI_AddPower::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), true);
}
