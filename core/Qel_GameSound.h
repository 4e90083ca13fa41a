#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace engine {
class GameObject;
struct AudioClip;
} // namespace engine

// The play field's player for the two picking sounds.
class Qel_GameSound : public engine::Component {
public:
    ~Qel_GameSound() override;
    const char* TypeName() const override { return "Qel_GameSound"; }
    static void Reflect(engine::Fields<Qel_GameSound>& f) {
        f.Add("m_PlayMusic_Obj", &Qel_GameSound::m_PlayMusic_Obj)
            .Add("m_PlaySound_Obj", &Qel_GameSound::m_PlaySound_Obj)
            .Add("selectModel_Clip_Tick", &Qel_GameSound::selectModel_Clip_Tick)
            .Add("selectModel_Clip_Fail", &Qel_GameSound::selectModel_Clip_Fail);
    }

    static inline Qel_GameSound* instance = nullptr;

    engine::Handle<engine::GameObject> m_PlayMusic_Obj;
    engine::Handle<engine::GameObject> m_PlaySound_Obj;
    std::shared_ptr<engine::AudioClip> selectModel_Clip_Tick;
    std::shared_ptr<engine::AudioClip> selectModel_Clip_Fail;

    void OnPlay_SelectModel_Tick();
    void OnPlay_SelectModel_Fail();

protected:
    void Awake() override { instance = this; }
};
