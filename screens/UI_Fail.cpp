/*
 * Reports the failed level and asks for an interstitial as the panel opens, then hands over to the
 * home screen when its button is pressed.
 */
#include "screens/UI_Fail.h"

#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/StaticData.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

UI_Fail::~UI_Fail() {
    if (instance == this) instance = nullptr;
}

void UI_Fail::Awake() {
    instance = this;
    PanelTools::Bind(m_Restart_Btn_Obj, [this] { OnClick_Restart_Btn(); });
}

void UI_Fail::OpenPanel() {
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_GameFailVar, "");
    StatisticData::OnStatistic_LevelFail(UserData::GetRecentLevel());
    UIParent::OpenPanel();
}

void UI_Fail::OnClick_Restart_Btn() {
    // Init stops the level and sets the game state back to Main, without which the start button
    // would ignore presses.
    if (UI_Main::instance) UI_Main::instance->Init();
    UIManager::CloseUI(gameObject(), false);
}
