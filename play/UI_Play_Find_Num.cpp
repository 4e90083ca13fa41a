#include "play/UI_Play_Find_Num.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/widgets/RectTransform.h"
#include "play/UI_Play_Find_Item.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <string>

namespace {
// How far the badge's centre sits above the top edge of the tray, as a share of the badge's
// size: it rests on the back rim, so it reads as the box's own and leaves its picture, its
// models and the neighbouring boxes clear.
constexpr float kAboveRim = 0.2f;
} // namespace

const UI_Play_Find_Item* UI_Play_Find_Num::CountedItem() const {
    const UI_Main* ui = UI_Main::instance;
    if (!ui || index < 0 || index >= static_cast<int>(ui->m_Find_Tra.size())) return nullptr;
    const engine::GameObject* slot = ui->m_Find_Tra[static_cast<size_t>(index)].Get();
    if (!slot || !slot->activeInHierarchy()) return nullptr;
    const auto* item = slot->GetComponent<UI_Play_Find_Item>();
    // A complete box shows its tick while it slides away; the badge comes back with the next kind.
    return item && !item->isFinish && item->targetNum > item->curNum ? item : nullptr;
}

void UI_Play_Find_Num::OnUpdate_Num() {
    const UI_Play_Find_Item* item = CountedItem();
    engine::Camera* camera = engine::Camera::main();
    float minX = 1e9f, maxX = -1e9f, maxY = -1e9f;
    parts_.clear();
    if (item && camera) item->gameObject()->GetComponentsInChildren(parts_);
    engine::Camera::ScreenProjection project;
    if (!parts_.empty()) project = camera->screenProjection();
    for (const engine::MeshRenderer* part : parts_) {
        engine::Mat4 m = part->gameObject()->localToWorld();
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    engine::Vec3 s = project(m.MultiplyPoint({x, y, z}));
                    minX = std::min(minX, s.x);
                    maxX = std::max(maxX, s.x);
                    maxY = std::max(maxY, s.y);
                }
    }
    if (maxX < -1e8f) {
        SetNum(-1);
        return;
    }
    SetNum(item->targetNum - item->curNum);
    if (auto* badge = m_Badge_Obj ? m_Badge_Obj->GetComponent<engine::RectTransform>() : nullptr) {
        float height = badge->rect().height;
        m_Badge_Obj->SetPosition({(minX + maxX) * 0.5f, maxY + height * kAboveRim, 0});
    }
}

void UI_Play_Find_Num::SetNum(int num) {
    if (m_Badge_Obj && m_Badge_Obj->activeSelf() != (num >= 0)) m_Badge_Obj->SetActive(num >= 0);
    if (num == shownNum_) return;
    shownNum_ = num;
    if (num >= 0 && m_Num_Text) m_Num_Text->SetText(std::to_string(num));
}
