#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Canvas.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWideLevelType = 3;
constexpr float kStartMoveSeconds = 0.5f;
// The screen shape the field is laid out for, width over height: the canvas's own.
constexpr float kLayoutAspect = engine::Canvas::kReferenceSize.x / engine::Canvas::kReferenceSize.y;
// How much deeper the tray grows for the table a taller screen adds: a little more, as the back
// of a deeper tray lies further from the camera and looks smaller.
constexpr float kDeepenShare = 1.1f;
} // namespace

void Qel_Game::OnInit_Camera() {
    bool wide = levelType == kWideLevelType;
    if (Qel_GameTra* tra = Qel_GameTra::instance; tra && tra->m_Wall_Tra) {
        engine::GameObject* walls = tra->m_Wall_Tra.Get();
        for (const auto& set : walls->children())
            set->SetActive(false);
        if (engine::GameObject* shown = walls->GetChild(wide ? 1 : 0)) shown->SetActive(true);
    }
    FitTrayToScreen();
    size_t entry = wide ? 1 : 0;
    if (m_Camera_Obj && entry < camera_StartPoss.size())
        m_Camera_Obj->SetPosition(FitToScreen(camera_StartPoss[entry]));
}

void Qel_Game::FitTrayToScreen() {
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = m_Camera_Obj ? m_Camera_Obj->GetComponent<engine::Camera>() : nullptr;
    if (!tra || !tra->m_Wall_Tra) return;
    if (wallPoses_.empty())
        for (const auto& set : tra->m_Wall_Tra->children())
            for (const auto& wall : set->children())
                if (const auto* box = wall->GetComponent<engine::BoxCollider>()) {
                    engine::Vec3 size = box->size;
                    wallPoses_.push_back({engine::Handle<engine::GameObject>(wall.get()),
                                          wall->localPosition(), wall->localScale(),
                                          size.z * wall->localScale().z > size.x * wall->localScale().x});
                }
    trayDeepening_ = 0;
    if (camera && camera_ViewWidth > 0 && camera->aspect() > 0) {
        // The table a taller screen adds across the middle of the view, at the play place's width.
        float added = camera_ViewWidth * (1 / camera->aspect() - 1 / kLayoutAspect);
        trayDeepening_ = std::max(0.0f, added * kDeepenShare);
    }
    // Each set of walls stretches back from its front wall.
    for (const auto& set : tra->m_Wall_Tra->children()) {
        float front = 0, back = 0;
        bool any = false;
        for (const WallPose& w : wallPoses_)
            if (w.wall && w.wall->parent() == set.get()) {
                front = any ? std::min(front, w.localPosition.z) : w.localPosition.z;
                back = any ? std::max(back, w.localPosition.z) : w.localPosition.z;
                any = true;
            }
        if (!any || back <= front) continue;
        float stretch = (back - front + trayDeepening_) / (back - front);
        for (const WallPose& w : wallPoses_) {
            if (!w.wall || w.wall->parent() != set.get()) continue;
            engine::Vec3 p = w.localPosition, s = w.localScale;
            p.z = front + (p.z - front) * stretch;
            if (w.alongDepth) s.z *= stretch;
            w.wall->SetLocalPosition(p);
            w.wall->SetLocalScale(s);
        }
    }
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
    // Play looks over the middle of the tray, which a deeper tray moves back; the goal list before
    // it is seen from the start places as on any screen.
    engine::Vec3 play = camera_GamePos;
    play.z += trayDeepening_ / 2;
    tweens.Move(m_Camera_Obj.Get(), FitToScreen(play), kStartMoveSeconds);
}

void Qel_Game::OnCamera_Move(float _val) {
    if (gameState != GameState::Playing || !isCameraMove || levelType != kWideLevelType) return;
    if (!m_Camera_Obj || camera_MoveScopes.size() < 2) return;
    float a = camera_MoveScopes[1].x;
    float b = camera_MoveScopes[1].y;
    // The two ends may be stored in either order, so the clamp limits are sorted first. With ends
    // 4 and -4, a _val of 0.25 gives 2, and 1.5 gives -8, which stops at -4.
    float x = std::clamp(a + (b - a) * _val, std::min(a, b), std::max(a, b));
    engine::Vec3 p = m_Camera_Obj->position();
    m_Camera_Obj->SetPosition({x, p.y, p.z});
}
