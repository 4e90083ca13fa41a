#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <functional>

namespace engine {
class GameObject;
}

// A star that hops out of its start and flies to the star tally. Its stars count toward the
// level when the flight starts, not when it lands.
class AddStar_Anim : public engine::Component {
public:
    engine::Vec3 offset{-50, -200, 0}; // the first hop, relative to the start
    std::function<void()> action;
    int num = 0;

    static void Reflect(engine::Fields<AddStar_Anim>& f) { f.Add("offset", &AddStar_Anim::offset); }

    // World positions; the star is placed under `parentTra`. Calls back when it lands, then
    // removes itself.
    void OnAnimInit(engine::Vec3 startPos, engine::Vec3 endPos, engine::GameObject* parentTra, int _num,
                    std::function<void()> _action);
};
