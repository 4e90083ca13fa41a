#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <functional>

namespace engine {
class GameObject;
}

// A star that flies from a scattered start to the star counter, calls back and removes itself.
class AddStar_Anim_2 : public engine::Component {
public:
    engine::Vec3 offset{150, 150, 0}; // half-widths of the start scatter on x and y
    std::function<void()> action;

    static void Reflect(engine::Fields<AddStar_Anim_2>& f) { f.Add("offset", &AddStar_Anim_2::offset); }

    // World positions; the star is placed under `parentTra`.
    void OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra,
                    std::function<void()> _action);
    // Removes every star still flying under `parentTra`, without its arrival.
    static void DestroyAll(engine::GameObject* parentTra);
};
