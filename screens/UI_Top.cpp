/*
 * Draws the energy and gold figures from the profile and runs the countdown that gives energy back
 * over time. Opening the bar or calling Init redraws both figures. Spending and crediting change
 * the profile first and then refresh the labels, so powerNum is just the last value read. The
 * countdown compares the clock with a stored stamp instead of adding up frames, so time spent away
 * counts as well.
 */
#include "screens/UI_Top.h"

#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/widgets/Text.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Prompt.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

#include <string>

namespace {

constexpr float kRecoveryTime = static_cast<float>(StaticData::powerRecoveryTime);
// Names the stored time the countdown runs from. Reading and restarting must use the same name, or
// the elapsed time would not go back to zero after a credit.
const std::string kPowerStamp = "power";
// The prompt that says energy needs no topping up.
constexpr int kEnergyFullPrompt = 1;

// The handler keeps the bar as a plain pointer, so it must not run once the bar is destroyed.
void Bind(const engine::Handle<engine::GameObject>& obj, void (UI_Top::*handler)(), UI_Top* top) {
    PanelTools::Bind(obj, [top, handler] { (top->*handler)(); });
}

void SetShown(const engine::Handle<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// Seconds since the recovery clock last started. The stamp follows a clock set back, so it is
// never ahead of now; if it were, the countdown would still start from a full period.
float Elapsed() {
    return static_cast<float>(std::max(UI_Config::GetTimeDifference(UserData::GetTodayTime(kPowerStamp)), 0));
}

} // namespace

void UI_Top::Reflect(engine::Fields<UI_Top>& f) {
    f.Inherit<UIParent>()
        .Add("m_Setting_Btn_Obj", &UI_Top::m_Setting_Btn_Obj)
        .Add("m_Power_Obj", &UI_Top::m_Power_Obj)
        .Add("m_PowerNum_Text", &UI_Top::m_PowerNum_Text)
        .Add("m_Infinite_Img_Obj", &UI_Top::m_Infinite_Img_Obj)
        .Add("m_PowerRecoveryTime_Text", &UI_Top::m_PowerRecoveryTime_Text)
        .Add("m_FullInfo_Obj", &UI_Top::m_FullInfo_Obj)
        .Add("m_AddPower_Btn_Obj", &UI_Top::m_AddPower_Btn_Obj)
        .Add("m_Gold_Obj", &UI_Top::m_Gold_Obj)
        .Add("m_GoldNum_Text", &UI_Top::m_GoldNum_Text)
        .Add("m_AddGold_Btn_Obj", &UI_Top::m_AddGold_Btn_Obj);
}

UI_Top::~UI_Top() {
    // A newer bar may have taken the pointer in its Awake, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

void UI_Top::Awake() {
    instance = this;
    Bind(m_AddPower_Btn_Obj, &UI_Top::OnClick_AddPower_Btn, this);
    Bind(m_AddGold_Btn_Obj, &UI_Top::OnClick_AddGold_Btn, this);
    Bind(m_Setting_Btn_Obj, &UI_Top::OnClick_Setting_Btn, this);
}

void UI_Top::OnEnable() {
    if (UI_Main::instance) UI_Main::instance->CoverHeader(true);
}

void UI_Top::OnDisable() {
    if (UI_Main::instance) UI_Main::instance->CoverHeader(false);
}

void UI_Top::OpenPanel() {
    OnInit_Power();
    OnInit_Gold();
    UIParent::OpenPanel();
}

void UI_Top::Init() {
    OnInit_Power();
    OnInit_Gold();
}

void UI_Top::OnInit_Power() {
    powerNum = UserData::GetPower();
    bool infinite = UserData::IsInfinitePower();
    isInfiniteShown = infinite;
    if (m_PowerNum_Text) {
        m_PowerNum_Text->gameObject()->SetActive(!infinite);
        if (!infinite) m_PowerNum_Text->SetText(std::to_string(powerNum));
    }
    SetShown(m_Infinite_Img_Obj, infinite);
    IsRecoverPower();
}

// Sorts the bar into one of three states: full, whole periods owed, or counting down. isRecovery
// is cleared first and set only in the last one, which keeps OnUpdate_RecoverPower from crediting
// in the others.
void UI_Top::IsRecoverPower() {
    isRecovery = false;
    if (powerNum >= StaticData::maxPower) {
        bool infinite = UserData::IsInfinitePower();
        SetShown(m_FullInfo_Obj, !infinite);
        // At full energy the label carries the remaining infinite time, or nothing.
        if (m_PowerRecoveryTime_Text) m_PowerRecoveryTime_Text->gameObject()->SetActive(infinite);
        if (infinite) ShowInfiniteTime();
        return;
    }
    float e = Elapsed();
    if (e > kRecoveryTime) {
        // Whole periods away are credited at once; the part of a period left over is dropped.
        UserData::SetTodayTime(kPowerStamp);
        // The stamp has to be restarted before this call, because OnAddPower comes back into
        // IsRecoverPower and would credit the same time again. If a period were 300 s, 750 s away
        // would give 2 energy and drop 150 s.
        OnAddPower(static_cast<int>(e / kRecoveryTime));
        return;
    }
    if (m_PowerRecoveryTime_Text) {
        m_PowerRecoveryTime_Text->SetText(UI_Config::GetTimeText_Minute(kRecoveryTime - e));
        m_PowerRecoveryTime_Text->gameObject()->SetActive(true);
    }
    SetShown(m_FullInfo_Obj, false);
    isRecovery = true;
}

void UI_Top::OnUpdate_RecoverPower() {
    if (UserData::IsInfinitePower()) {
        isInfiniteShown = true;
        ShowInfiniteTime();
        return;
    }
    // Reached on the first step after infinite energy ends. OnInit_Power clears the flag, so the
    // full redraw happens once.
    if (isInfiniteShown) {
        OnInit_Power();
        return;
    }
    if (!isRecovery) return;
    float e = Elapsed();
    float r = kRecoveryTime - e;
    if (m_PowerRecoveryTime_Text)
        m_PowerRecoveryTime_Text->SetText(UI_Config::GetTimeText_Minute(std::max(r, 0.0f)));
    // Here e is at least one period, so the quotient below is 1 or more. OnAddPower then starts
    // the next countdown or shows the full state.
    if (r > 0) return;
    UserData::SetTodayTime(kPowerStamp);
    OnAddPower(static_cast<int>(e / kRecoveryTime));
}

void UI_Top::ShowInfiniteTime() {
    if (!m_PowerRecoveryTime_Text) return;
    float r = UserData::GetInfinitePower();
    // The time is in seconds, and exactly 3600 still takes the minute format.
    m_PowerRecoveryTime_Text->SetText(r > 3600 ? UI_Config::GetTimeText_Hour(r)
                                               : UI_Config::GetTimeText_Minute(r));
}

bool UI_Top::OnSubPower(int num) {
    // The recovery clock starts when energy leaves the maximum.
    if (UserData::GetPower() == StaticData::maxPower) UserData::SetTodayTime(kPowerStamp);
    // When the profile refuses, the energy panel opens and the label keeps its value. Callers must
    // check the result before they start whatever the energy pays for.
    if (!UserData::SubPower(num)) {
        UIManager::OpenUI(UIID::UI_AddPower, UIID::UI_None);
        return false;
    }
    powerNum = UserData::GetPower();
    ShowPowerNum();
    return true;
}

void UI_Top::OnAddPower(int num) {
    UserData::AddPower(num);
    powerNum = UserData::GetPower();
    ShowPowerNum();
    IsRecoverPower();
}

void UI_Top::ShowPowerNum() {
    // The number is hidden while energy is infinite; OnInit_Power writes it afresh when it comes
    // back.
    if (m_PowerNum_Text && m_PowerNum_Text->gameObject()->activeInHierarchy())
        m_PowerNum_Text->SetText(std::to_string(powerNum));
}

void UI_Top::OnInit_Gold() {
    // Without the shop the add-gold button would lead nowhere.
    SetShown(m_AddGold_Btn_Obj, StaticData::isOpen_Shop != 1);
    if (m_GoldNum_Text)
        m_GoldNum_Text->SetText(UI_Config::OnNumConversions(static_cast<double>(UserData::GetGold()), 2));
}

bool UI_Top::OnSubGold(int num) {
    // The bar shows the gold left at once, also where it stays on screen (the energy panel).
    if (UserData::SubGold(num)) {
        OnInit_Gold();
        return true;
    }
    if (engine::GameObject* prompt = UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None))
        prompt->GetComponent<UI_Prompt>()->Init(0);
    return false;
}

void UI_Top::OnAddGold(int num) {
    UserData::AddGold(num);
    OnInit_Gold();
}

void UI_Top::OnClick_AddPower_Btn() {
    // Both conditions are read from the profile, so the choice does not depend on when the bar
    // last refreshed powerNum.
    if (!UserData::IsInfinitePower() && UserData::GetPower() < StaticData::maxPower) {
        UIManager::OpenUI(UIID::UI_AddPower, UIID::UI_None);
        return;
    }
    if (engine::GameObject* prompt = UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None))
        prompt->GetComponent<UI_Prompt>()->Init(kEnergyFullPrompt);
}

void UI_Top::OnClick_AddGold_Btn() {
    if (StaticData::isOpen_Shop == 1) return;
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
}

void UI_Top::OnClick_Setting_Btn() {
    UIManager::OpenUI(UIID::UI_Setting, UIID::UI_None);
}
