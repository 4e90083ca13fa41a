#include "ads/GameAdvert.h"

GameAdvert::~GameAdvert() {
    if (instance == this) instance = nullptr;
}

void GameAdvert::IsShowInterstitial_3(float /*var*/, const std::string& /*name*/) {}
