/*
 * Starts the award's flight, then redraws gold and energy; each part needs its screen instance.
 */
#include "screens/OfferDisplay.h"

#include "play/Qel_Game.h"
#include "screens/UI_Top.h"

void ShowGrantedAward(int kind, engine::Vec3 from) {
    if (Qel_Game::instance) Qel_Game::instance->OnAddAwardAnim(kind, 0, from);
    if (!UI_Top::instance) return;
    UI_Top::instance->OnInit_Gold();
    UI_Top::instance->OnInit_Power();
}
