#include "ads/GameAdvert.h"

GameAdvert::~GameAdvert() {
    if (instance == this) instance = nullptr;
}

void GameAdvert::RequestBanner() {}
void GameAdvert::DestroyAllBanner() {}
void GameAdvert::DestroyBanner() {}
void GameAdvert::IsShowInterstitial(float /*var*/, const std::string& /*name*/) {}
void GameAdvert::IsShowInterstitial_2(float /*var*/) {}
void GameAdvert::IsShowInterstitial_3(float /*var*/, const std::string& /*name*/) {}
void GameAdvert::IsShowInterstitial_4(float /*var*/, const std::string& /*name*/) {}
void GameAdvert::ShowInterstitial(const std::string& /*name*/) {}
void GameAdvert::ShowInterstitial_2(const std::string& /*name*/) {}
void GameAdvert::OnInit_AdvertVar_2() {}
void GameAdvert::ShowRequestRewardBasedVideo(const std::string& /*name*/, std::function<void()> /*_action*/) {
}
bool GameAdvert::IsLookAD() const {
    return false;
}
