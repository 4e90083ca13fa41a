/*
 * Plays the game's clips through UI_Config and keeps the background music in step with the sound
 * switch, which is polled on every update. The effect methods share one helper that skips unset
 * clips.
 */
#include "core/Qel_GameSound.h"

#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "profile/UserData.h"

Qel_GameSound::~Qel_GameSound() {
    // A newer component may already have taken over the instance, and it must not be cleared.
    if (instance == this) instance = nullptr;
}

void Qel_GameSound::Start() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene || !button_Clip) return;
    for (engine::Button* button : scene->root()->GetComponentsInChildren<engine::Button>(true))
        button->onClick.AddListener([] {
            // The instance is looked up at click time, so a button that outlives this component
            // does nothing instead of reaching a dead object.
            if (instance) instance->OnPlay_Button();
        });
}

void Qel_GameSound::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (clip) UI_Config::PlaySound(clip, m_PlaySound_Obj.Get(), 1.0f);
}

void Qel_GameSound::OnPlay_SelectModel_Tick() {
    Play(selectModel_Clip_Tick);
}

void Qel_GameSound::OnPlay_SelectModel_Fail() {
    Play(selectModel_Clip_Fail);
}

void Qel_GameSound::OnPlay_Button() {
    Play(button_Clip);
}

void Qel_GameSound::OnPlay_BoxComplete() {
    Play(boxComplete_Clip);
}

void Qel_GameSound::OnPlay_Star() {
    Play(star_Clip);
}

void Qel_GameSound::OnUpdate_Music() {
    bool on = UserData::IsOpenSound();
    // The handle tells whether music is running, so nothing is started twice.
    if (on && !music && music_Clip)
        music = engine::Handle<engine::AudioSource>(
            UI_Config::PlayMusic(music_Clip, m_PlayMusic_Obj.Get(), true, kMusicVolume));
    else if (!on && music) {
        music->Stop();
        engine::Destroy(music.Get());
        // An empty handle lets the first update with sound back on create a new source.
        music = nullptr;
    }
}
