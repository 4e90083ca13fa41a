#include "core/Qel_GameSound.h"

#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

Qel_GameSound::~Qel_GameSound() {
    if (instance == this) instance = nullptr;
}

void Qel_GameSound::OnPlay_SelectModel_Tick() {
    if (selectModel_Clip_Tick) UI_Config::PlaySound(selectModel_Clip_Tick, m_PlaySound_Obj.Get(), 1.0f);
}

void Qel_GameSound::OnPlay_SelectModel_Fail() {
    if (selectModel_Clip_Fail) UI_Config::PlaySound(selectModel_Clip_Fail, m_PlaySound_Obj.Get(), 1.0f);
}
