#include "core/StaticData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Visibility.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "ui/DragGuide_Anim.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The dig guide waits until the press has been taught (levels 1 and 2).
constexpr int kDigGuideFirstLevel = 3;
// How far the shown stroke reaches to each side of the buried model, in world units: about two
// toys, so one stroke shoves aside what lies on it.
constexpr float kDigGuideReach = 1.6f;

void SetShown(const engine::Handle<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

bool OnScreen(engine::Vec3 p) {
    engine::Vec2 size = engine::Canvas::size();
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

} // namespace

void UI_Main::OnShow_NoviceGuide() {
    SetShown(m_Hand_Obj_1, false);
    SetShown(m_Hand_Obj_2, false);
    SetShown(m_Hand_Obj_3, false);
    SetShown(m_Hand_Obj_4, false);
    int level = UserData::GetRecentLevel();
    if (level == 1 || level == 2) {
        engine::GameObject* hand = (level == 1 ? m_Hand_Obj_1 : m_Hand_Obj_2).Get();
        if (!hand) return;
        // Looked for before the hand shows, so the hand itself covers nothing yet.
        std::optional<engine::Vec3> point = GuidePoint();
        SetShown(hand == m_Hand_Obj_1.Get() ? m_Hand_Obj_1 : m_Hand_Obj_2, true);
        if (!point) return;
        hand->SetPosition({point->x, point->y, 0});
        PlaceGuideCaption(*hand);
        return;
    }
    if (level == StaticData::noviceGuideLevel && m_Hand_Obj_3 && m_Map_Scrollbar) {
        m_Hand_Obj_3->SetPosition(m_Map_Scrollbar->gameObject()->position());
        // It points at the map scroll bar, so it shows only where there is one to move.
        m_Hand_Obj_3->SetActive(m_Map_Scrollbar->gameObject()->activeInHierarchy());
        if (m_Hand_Obj_3->activeSelf()) return;
    }
    OnShow_DigGuide();
}

void UI_Main::OnShow_DigGuide() {
    if (!m_Hand_Obj_4 || UserData::IsDigGuide() || UserData::GetRecentLevel() < kDigGuideFirstLevel) return;
    std::optional<DigStroke> stroke = DigGuideStroke();
    if (!stroke) return;
    m_Hand_Obj_4->SetActive(true);
    m_Hand_Obj_4->SetPosition({stroke->from.x, stroke->from.y, 0});
    if (auto* anim = m_Hand_Obj_4->GetComponent<DragGuide_Anim>()) anim->Play(stroke->to.x - stroke->from.x);
    PlaceGuideCaption(*m_Hand_Obj_4);
}

bool UI_Main::IsDigGuideShown() const {
    return m_Hand_Obj_4 && m_Hand_Obj_4->activeInHierarchy();
}

void UI_Main::OnHide_DigGuide() {
    if (!m_Hand_Obj_4 || !m_Hand_Obj_4->activeSelf()) return;
    m_Hand_Obj_4->SetActive(false);
    UserData::SetIsDigGuide(1);
}

std::optional<UI_Main::DigStroke> UI_Main::DigGuideStroke() const {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = engine::Camera::main();
    if (!game || !tra || !tra->m_Target_Tra || !camera) return std::nullopt;
    const engine::Vec3 eye = camera->gameObject()->position();
    const engine::Vec2 size = engine::Canvas::size();
    const auto& kinds = game->boxIDList;
    // The wanted model nearest the middle of the screen that nothing of shows from the camera.
    const engine::GameObject* buried = nullptr;
    float best = 0;
    for (const auto& child : tra->m_Target_Tra->children()) {
        const Qel_Model* model = child->GetComponent<Qel_Model>();
        if (!model || child->IsDestroying() ||
            std::find(kinds.begin(), kinds.end(), model->modelID) == kinds.end())
            continue;
        engine::Vec3 p = camera->WorldToScreenPoint(child->position());
        if (!OnScreen(p) || engine::EventSystem::Raycast(*gameObject()->scene(), {p.x, p.y})) continue;
        std::vector<engine::Vec3> points = engine::SamplePoints(*child);
        if (points.empty() ||
            !engine::VisiblePoints(eye, *child, points, engine::Layers::Mask(StaticData::Model)).empty())
            continue;
        float off = std::hypot(p.x - size.x / 2, p.y - size.y / 2);
        if (!buried || off < best) buried = child.get(), best = off;
    }
    if (!buried) return std::nullopt;
    // Across it, from its side nearer a wall towards the middle of the tray, starting on the floor
    // inside the walls: a stroke that starts on the model only pushes it along under the rest.
    engine::Vec3 at = buried->position();
    float lo = at.x - 2 * kDigGuideReach, hi = at.x + 2 * kDigGuideReach, middle = at.x;
    if (std::optional<Qel_GameTra::Area> area = tra->PlayArea()) {
        lo = area->minX + Qel_GameTra::kWallThickness / 2;
        hi = area->maxX - Qel_GameTra::kWallThickness / 2;
        middle = (area->minX + area->maxX) / 2;
    }
    float way = at.x <= middle ? kDigGuideReach : -kDigGuideReach;
    float start = std::clamp(at.x - way, lo, hi);
    float end = std::clamp(start + 2 * way, lo, hi);
    engine::Vec3 a = camera->WorldToScreenPoint({start, at.y, at.z});
    engine::Vec3 b = camera->WorldToScreenPoint({end, at.y, at.z});
    return DigStroke{{a.x, a.y}, {b.x, b.y}};
}

std::optional<engine::Vec3> UI_Main::GuidePoint() const {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = engine::Camera::main();
    if (!game || game->boxIDList.empty() || !tra || !tra->m_Target_Tra || !camera) return std::nullopt;
    // In a deep heap the first model of the kind may lie under others or under a goal box's
    // badge: the hand points at one nothing covers, and at the first one only when every one is.
    std::optional<engine::Vec3> point;
    for (const auto& child : tra->m_Target_Tra->children()) {
        const Qel_Model* model = child->GetComponent<Qel_Model>();
        if (!model || model->modelID != game->boxIDList[0]) continue;
        engine::Vec3 p = camera->WorldToScreenPoint(child->position());
        if (!point) point = p;
        if (engine::EventSystem::Raycast(*gameObject()->scene(), {p.x, p.y})) continue;
        auto top = engine::Physics::Raycast(camera->ScreenPointToRay({p.x, p.y}), engine::Physics::kUnlimited,
                                            engine::Layers::Mask(StaticData::Model));
        if (top && top->gameObject && top->gameObject->GetComponentInParent<Qel_Model>() == model) return p;
    }
    return point;
}

void UI_Main::PlaceGuideCaption(engine::GameObject& hand) const {
    engine::GameObject* caption = hand.Find("Caption");
    auto* rect = caption ? caption->GetComponent<engine::RectTransform>() : nullptr;
    engine::GameObject* props = m_Hint_Btn_Obj ? m_Hint_Btn_Obj->parent() : nullptr;
    auto* row = props ? props->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !row) return;
    // Over the row of props, which wait while the guide shows: clear of the heap and the boxes.
    engine::Rect under = row->worldRect();
    engine::Vec2 size = rect->rect().size();
    engine::Vec2 pivot = rect->pivot();
    caption->SetPosition({engine::Canvas::size().x * 0.5f + (pivot.x - 0.5f) * size.x,
                          under.center().y + (pivot.y - 0.5f) * size.y, 0});
}
