/*
 * Replays the burst on enabling by collapsing the children to the centre and tweening them back to
 * remembered positions.
 */
#include "ui/Burst_Anim.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

void Burst_Anim::OnEnable() {
    const auto& pieces = gameObject()->children();
    // Positions are read again only when the number of children changes, because a burst cut short
    // leaves pieces away from their places.
    if (restPositions_.size() != pieces.size()) {
        restPositions_.clear();
        for (const auto& piece : pieces)
            restPositions_.push_back(piece->localPosition());
    }
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (size_t i = 0; i < pieces.size(); ++i) {
        engine::GameObject* piece = pieces[i].get();
        // A tween left from the last showing would pull against the new ones.
        tweens.Kill(piece);
        piece->SetLocalPosition({});
        piece->SetLocalScale({0, 0, 0});
        tweens.LocalMove(piece, restPositions_[i], time).SetEase(engine::Ease::OutCubic);
        tweens.Scale(piece, 1.0f, time).SetEase(engine::Ease::OutBack);
    }
}
