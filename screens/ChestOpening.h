#pragma once

#include "engine/resources/Sprite.h"
#include "engine/scene/GameObject.h"

#include <memory>

// The opening of a chest: the closed chest jumps, its lid flies open (the open picture) and a
// burst of light spreads from it and fades; the prizes take its place after `kSeconds`.
struct ChestOpening {
    static constexpr float kSeconds = 0.7f;

    // The chest shut again and the burst gone, for the next opening.
    static void Reset(engine::GameObject* chest, const std::shared_ptr<const engine::Sprite>& closed,
                      engine::GameObject* burst);
    static void Play(engine::GameObject* chest, const std::shared_ptr<const engine::Sprite>& open,
                     engine::GameObject* burst);
};
