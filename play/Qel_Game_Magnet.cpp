/*
 * Plays one visit of the magnet as a single coroutine: slide in, show the pull effects, hand the
 * pole positions to Qel_Game, slide out and destroy the object. Each wait is as long as the tween
 * before it, so a step starts when the last move has had its time.
 */
#include "play/Qel_Game_Magnet.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "play/Qel_Game.h"

namespace {
constexpr float kInSeconds = 0.5f;
constexpr float kPullSeconds = 1;
constexpr float kOutSeconds = 0.2f;
} // namespace

void Qel_Game_Magnet::Init() {
    StartCoroutine(IInit());
}

engine::Task Qel_Game_Magnet::IInit() {
    engine::GameObject* go = gameObject();
    auto& tweens = engine::TweenManager::Current();
    ShowPulls(false);
    go->SetPosition(startPos);
    tweens.Move(go, endPos, kInSeconds);
    co_await engine::WaitForSeconds{kInSeconds};

    // The poles are read only after the slide in, so the models fly to where the magnet has come
    // to rest.
    ShowPulls(true);
    if (Qel_Game::instance && m_Left_Pos_Tra && m_Right_Pos_Tra)
        Qel_Game::instance->OnMagnet(m_Left_Pos_Tra->position(), m_Right_Pos_Tra->position());
    co_await engine::WaitForSeconds{kPullSeconds};

    tweens.Move(go, startPos, kOutSeconds);
    co_await engine::WaitForSeconds{kOutSeconds};
    engine::Destroy(go);
}

void Qel_Game_Magnet::ShowPulls(bool shown) {
    for (const auto* pole : {&m_Left_Pos_Tra, &m_Right_Pos_Tra})
        if (engine::GameObject* pull = *pole ? (*pole)->GetChild(0) : nullptr) pull->SetActive(shown);
}
