#include "ui/DragGuide_Anim.h"

#include "engine/time/Time.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The trail stays see-through, so the toys it runs over still show.
constexpr float kTrailAlpha = 0.85f;

// `graphics` is kept by the caller: the guide fades every frame and must not allocate for it.
void SetAlpha(engine::GameObject* g, float alpha, std::vector<engine::Graphic*>& graphics) {
    if (!g) return;
    g->GetComponentsInChildren<engine::Graphic>(graphics);
    for (engine::Graphic* graphic : graphics) {
        engine::Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
}

} // namespace

void DragGuide_Anim::Play(float strokeLength) {
    length = strokeLength;
    elapsed_ = 0;
    Apply();
}

float DragGuide_Anim::progress() const {
    float t = std::min(1.0f, std::fmod(elapsed_, strokeTime + restTime) / strokeTime);
    // Eased in and out, as a finger starts and stops.
    return t * t * (3 - 2 * t);
}

void DragGuide_Anim::OnEnable() {
    if (!placed_ && m_Finger_Obj) {
        fingerStart_ = m_Finger_Obj->localPosition();
        if (auto* trail = m_Trail_Obj ? m_Trail_Obj->GetComponent<engine::RectTransform>() : nullptr)
            trailStart_ = trail->anchoredPosition().x + (0.5f - trail->pivot().x) * trail->sizeDelta().y;
        placed_ = true;
    }
    elapsed_ = 0;
    Apply();
}

void DragGuide_Anim::Update() {
    elapsed_ += engine::Time::deltaTime();
    Apply();
}

void DragGuide_Anim::Apply() {
    float p = progress();
    float rest = std::fmod(elapsed_, strokeTime + restTime) - strokeTime;
    float alpha = rest > 0 && restTime > 0 ? 1 - rest / restTime : 1;
    if (m_Finger_Obj) {
        engine::Vec3 at = fingerStart_;
        at.x += p * length;
        m_Finger_Obj->SetLocalPosition(at);
        SetAlpha(m_Finger_Obj.Get(), alpha, graphics_);
    }
    if (auto* trail = m_Trail_Obj ? m_Trail_Obj->GetComponent<engine::RectTransform>() : nullptr) {
        // As wide as it is tall at the press, so it starts as a dot under the finger, and it grows
        // the way the finger goes.
        engine::Vec2 size = trail->sizeDelta();
        bool right = length >= 0;
        trail->SetPivot({right ? 0.0f : 1.0f, 0.5f});
        trail->SetAnchoredPosition(
            {trailStart_ + (right ? -0.5f : 0.5f) * size.y, trail->anchoredPosition().y});
        trail->SetSizeDelta({size.y + p * std::fabs(length), size.y});
        SetAlpha(m_Trail_Obj.Get(), alpha * kTrailAlpha, graphics_);
    }
}
