/*
 * Moves the game between playing, paused and finished, and passes each ending on to the main
 * screen. Result is sticky: resuming and continuing both leave it alone, and among these methods
 * OnGame_Relive alone takes the game out of it.
 */
#include "play/Qel_Game.h"
#include "screens/UI_Main.h"
#include "ui/UIManager.h"
#include "ui/UIParent.h"

#include <array>

// A level ends once: whichever of the win and the loss comes first sets Result.

void Qel_Game::OnGame_Win() {
    if (gameState == GameState::Result) return;
    gameState = GameState::Result;
    if (!UI_Main::instance) return;
    UI_Main::instance->OnPause();
    UI_Main::instance->OnGame_Win();
}

void Qel_Game::OnGame_Fail() {
    if (gameState == GameState::Result) return;
    gameState = GameState::Result;
    // With no main screen to announce that time is up, the fail panel is opened directly.
    if (!UI_Main::instance) {
        UIManager::ShowFail();
        return;
    }
    UI_Main::instance->OnPause();
    UI_Main::instance->OnShow_TimeUp();
}

void Qel_Game::OnGame_Relive() {
    gameState = GameState::Playing;
    if (UI_Main::instance) UI_Main::instance->OnRelive();
}

// Puts `found` back only if the state is still Pause, so a level that ended meanwhile keeps its
// Result.
void Qel_Game::OnGame_Resume(GameState found) {
    if (gameState == GameState::Pause) gameState = found;
}

void Qel_Game::OnGame_Continue() {
    if (gameState == GameState::Pause || gameState == GameState::Playing) gameState = GameState::Playing;
}

bool Qel_Game::IsPlayHeld() {
    static constexpr std::array kHolders{UIID::UI_Pause, UIID::UI_BuyProp, UIID::UI_NoviceGuide};
    for (UIID id : kHolders) {
        engine::GameObject* obj = UIManager::GetUi(id);
        // A panel that is closing but still active no longer holds play.
        const UIParent* panel = obj && obj->activeInHierarchy() ? obj->GetComponent<UIParent>() : nullptr;
        if (panel && !panel->IsClosing()) return true;
    }
    return false;
}
