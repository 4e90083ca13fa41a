#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWideLevelType = 3;
constexpr float kStartMoveSeconds = 0.5f;
} // namespace

void Qel_Game::OnInit_Camera() {
    bool wide = levelType == kWideLevelType;
    if (Qel_GameTra* tra = Qel_GameTra::instance; tra && tra->m_Wall_Tra) {
        engine::GameObject* walls = tra->m_Wall_Tra.Get();
        for (const auto& set : walls->children())
            set->SetActive(false);
        if (engine::GameObject* shown = walls->GetChild(wide ? 1 : 0)) shown->SetActive(true);
    }
    size_t entry = wide ? 1 : 0;
    if (m_Camera_Obj && entry < camera_StartPoss.size())
        m_Camera_Obj->SetPosition(FitToScreen(camera_StartPoss[entry]));
}

engine::Vec3 Qel_Game::FitToScreen(engine::Vec3 pos) const {
    engine::Camera* camera = m_Camera_Obj ? m_Camera_Obj->GetComponent<engine::Camera>() : nullptr;
    if (!camera || camera_ViewWidth <= 0) return pos;
    engine::Vec3 forward = m_Camera_Obj->rotation() * engine::Vec3{0, 0, 1};
    if (forward.y >= 0 || camera_GamePos.y <= 0) return pos;
    float across = std::tan(camera->fieldOfView() * engine::kDeg2Rad * 0.5f) * camera->aspect();
    // Every place keeps its own point of the table in the middle of the view and stands back
    // from it by the same share.
    float playDistance = camera_GamePos.y / -forward.y;
    float share = camera_ViewWidth / (2 * across) / playDistance;
    engine::Vec3 looked = pos + forward * (pos.y / -forward.y);
    return looked - forward * ((pos.y / -forward.y) * share);
}

void Qel_Game::OnStartGame_Camera() {
    if (!m_Camera_Obj) return;
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.Kill(m_Camera_Obj.Get());
    size_t entry = levelType == kWideLevelType ? 1 : 0;
    if (entry < camera_StartPoss.size()) m_Camera_Obj->SetPosition(FitToScreen(camera_StartPoss[entry]));
    tweens.Move(m_Camera_Obj.Get(), FitToScreen(camera_GamePos), kStartMoveSeconds);
}

void Qel_Game::OnCamera_Move(float _val) {
    if (gameState != GameState::Playing || !isCameraMove || levelType != kWideLevelType) return;
    if (!m_Camera_Obj || camera_MoveScopes.size() < 2) return;
    float a = camera_MoveScopes[1].x;
    float b = camera_MoveScopes[1].y;
    float x = std::clamp(a + (b - a) * _val, std::min(a, b), std::max(a, b));
    engine::Vec3 p = m_Camera_Obj->position();
    m_Camera_Obj->SetPosition({x, p.y, p.z});
}
