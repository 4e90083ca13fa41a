#include "play/Qel_Game.h"
#include "screens/UI_Main.h"
#include "ui/UIManager.h"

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
