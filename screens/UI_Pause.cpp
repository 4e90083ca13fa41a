/*
 * Holds play paused while the panel is open and offers three ways out: resume, home and restart.
 * OpenPanel stores the play state and pauses; each way out ends play's pause through OnClose,
 * which closes the top bar and this panel and then resumes with the stored state. A restart must
 * first pay one energy.
 */
#include "screens/UI_Pause.h"

#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

void UI_Pause::Reflect(engine::Fields<UI_Pause>& f) {
    f.Inherit<UIParent>()
        .Add("m_Panel_Obj", &UI_Pause::m_Panel_Obj)
        .Add("m_UI_Obj", &UI_Pause::m_UI_Obj)
        .Add("m_Close_Btn_Obj", &UI_Pause::m_Close_Btn_Obj)
        .Add("m_Main_Btn_Obj", &UI_Pause::m_Main_Btn_Obj)
        .Add("m_Restart_Btn_Obj", &UI_Pause::m_Restart_Btn_Obj);
}

UI_Pause::~UI_Pause() {
    // Clears the pointer only if it still refers to this panel, so destroying an old one cannot
    // wipe out a newer one that has registered itself.
    if (instance == this) instance = nullptr;
}

void UI_Pause::Awake() {
    instance = this;
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
    PanelTools::Bind(m_Main_Btn_Obj, [this] { OnClick_Main_Btn(); });
    PanelTools::Bind(m_Restart_Btn_Obj, [this] { OnClick_Restart_Btn(); });
}

void UI_Pause::OpenPanel() {
    PanelTools::PlayEase(m_Panel_Obj, false);
    PanelTools::PlayEase(m_UI_Obj, false);
    if (Qel_Game* game = Qel_Game::instance) {
        // Stored before the pause call, as OnClose needs the state from before it.
        foundState = game->gameState;
        game->OnGame_Pause();
    }
    UIParent::OpenPanel();
}

void UI_Pause::ClosePanel(bool isAnim) {
    PanelTools::PlayEase(m_Panel_Obj, true);
    PanelTools::PlayEase(m_UI_Obj, true);
    UIParent::ClosePanel(isAnim);
}

void UI_Pause::OnClose() {
    UIManager::CloseUIByID(UIID::UI_Top);
    UIManager::CloseUI(gameObject(), true);
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Resume(foundState);
}

void UI_Pause::OnClick_Close_Btn() {
    // Asked while still paused, so the in-play counter sees the pause.
    if (GameAdvert::instance)
        GameAdvert::instance->IsShowInterstitial_3(StaticData::AD_ReturnGame, "Pause_ReturnGame");
    OnClose();
}

void UI_Pause::OnClick_Main_Btn() {
    if (GameAdvert::instance)
        GameAdvert::instance->IsShowInterstitial(StaticData::AD_ReturnMain_Pause, "Pause_ReturnMain");
    OnClose();
    // Home is set up after OnClose, when the resume has already been requested.
    if (UI_Main::instance) UI_Main::instance->Init();
}

void UI_Pause::OnClick_Restart_Btn() {
    // One energy straight from the profile: the recovery clock is not started here.
    if (!UserData::SubPower(1)) {
        // With no energy to take, the panel for more energy opens and the return leaves this one
        // open with play still paused.
        UIManager::OpenUI(UIID::UI_AddPower, UIID::UI_None);
        return;
    }
    if (GameAdvert::instance) GameAdvert::instance->IsShowInterstitial(StaticData::AD_RestartGame, "");
    if (UI_Main::instance) UI_Main::instance->OnGame_Restart();
    OnClose();
}
