/*
 * Counts the opening of the guide, pauses play in Init and hands the earlier play state back when
 * the close button is pressed.
 */
#include "screens/UI_NoviceGuide.h"

#include "analytics/StatisticData.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "ui/PanelTools.h"
#include "ui/UIManager.h"

void UI_NoviceGuide::Awake() {
    PanelTools::Bind(m_Close_Btn_Obj, [this] { OnClick_Close_Btn(); });
}

void UI_NoviceGuide::Init(int /*type*/) {
    StatisticData::OnStatistic_OpenUI("NoviceGuide");
    StatisticData::OnStatistic_FirstGame("NoviceGuide_1", UserData::GetRecentLevel());
    if (Qel_Game* game = Qel_Game::instance) {
        // Read before the pause, so the resume gets the state play had until then.
        foundState = game->gameState;
        game->OnGame_Pause();
    }
}

void UI_NoviceGuide::OnClick_Close_Btn() {
    UIManager::CloseUI(gameObject(), false);
    if (Qel_Game::instance) Qel_Game::instance->OnGame_Resume(foundState);
}
