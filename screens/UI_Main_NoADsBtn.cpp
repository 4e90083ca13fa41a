/*
 * Routes the button's press to UI_Main and re-checks its visibility on enable and on each update.
 */
#include "screens/UI_Main_NoADsBtn.h"

#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/PanelTools.h"

void UI_Main_NoADsBtn::Awake() {
    PanelTools::Bind(m_NoADs_Btn_Obj, [] {
        if (UI_Main::instance) UI_Main::instance->OnClick_NoADs_Btn();
    });
}

void UI_Main_NoADsBtn::Refresh() {
    Qel_Game* game = Qel_Game::instance;
    bool home = game && game->gameState == GameState::Main;
    bool shown = home && !UserData::IsRemoveADS();
    // SetActive is called only when the state differs, because Refresh runs on every update.
    if (m_NoADs_Btn_Obj && m_NoADs_Btn_Obj->activeSelf() != shown) m_NoADs_Btn_Obj->SetActive(shown);
}
