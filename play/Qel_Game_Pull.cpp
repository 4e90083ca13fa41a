/*
 * Chooses the models a magnet takes and sends them to its two poles: a share of those under
 * m_Model_Tra, capped by StaticData::magnetModelNum.
 */
#include "core/StaticData.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"

#include <algorithm>

namespace {
constexpr float kPullShare = 0.3f;
} // namespace

void Qel_Game::OnMagnet(engine::Vec3 _leftPos, engine::Vec3 _rightPos) {
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::GameObject* holder = tra ? tra->m_Model_Tra.Get() : nullptr;
    if (!holder) return;
    float share = static_cast<float>(holder->childCount()) * kPullShare;
    // The cast drops the fraction: 9 models give 2.7 and so 2.
    int count = static_cast<int>(std::min(static_cast<float>(StaticData::magnetModelNum), share));
    for (int i = 0; i < count && holder->childCount() > 0; ++i) {
        auto* model = holder->GetChild(0)->GetComponent<Qel_Model>();
        // A child without a Qel_Model would stay at place 0 and be met again, so the pull ends
        // here.
        if (!model) break;
        // Left first, then alternating.
        model->OnMagnet(i % 2 == 1 ? _rightPos : _leftPos);
    }
}
