#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace engine {
class GameObject;
class AudioSource;
struct AudioClip;
} // namespace engine

// The play field's player for the picking sounds, the background music of the home screen and
// of play, and the short effects of buttons, completed boxes and arriving stars. Everything goes
// through UI_Config, so the sound switch and the mute during an ad hold for all of it.
class Qel_GameSound : public engine::Component {
public:
    ~Qel_GameSound() override;
    const char* TypeName() const override { return "Qel_GameSound"; }
    static void Reflect(engine::Fields<Qel_GameSound>& f) {
        f.Add("m_PlayMusic_Obj", &Qel_GameSound::m_PlayMusic_Obj)
            .Add("m_PlaySound_Obj", &Qel_GameSound::m_PlaySound_Obj)
            .Add("selectModel_Clip_Tick", &Qel_GameSound::selectModel_Clip_Tick)
            .Add("selectModel_Clip_Fail", &Qel_GameSound::selectModel_Clip_Fail)
            .Add("music_Clip", &Qel_GameSound::music_Clip)
            .Add("button_Clip", &Qel_GameSound::button_Clip)
            .Add("boxComplete_Clip", &Qel_GameSound::boxComplete_Clip)
            .Add("star_Clip", &Qel_GameSound::star_Clip);
    }

    static inline Qel_GameSound* instance = nullptr;
    static constexpr float kMusicVolume = 0.5f;

    engine::Handle<engine::GameObject> m_PlayMusic_Obj;
    engine::Handle<engine::GameObject> m_PlaySound_Obj;
    std::shared_ptr<engine::AudioClip> selectModel_Clip_Tick;
    std::shared_ptr<engine::AudioClip> selectModel_Clip_Fail;
    std::shared_ptr<engine::AudioClip> music_Clip;
    std::shared_ptr<engine::AudioClip> button_Clip;
    std::shared_ptr<engine::AudioClip> boxComplete_Clip;
    std::shared_ptr<engine::AudioClip> star_Clip;

    void OnPlay_SelectModel_Tick();
    void OnPlay_SelectModel_Fail();
    void OnPlay_Button();
    void OnPlay_BoxComplete();
    void OnPlay_Star();

protected:
    void Awake() override { instance = this; }
    // Every button of the scene clicks.
    void Start() override;
    void Update() override { OnUpdate_Music(); }

private:
    // The music plays while sound is on: it stops when the switch goes off and starts again
    // when it comes back on.
    void OnUpdate_Music();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    engine::Handle<engine::AudioSource> music;
};
