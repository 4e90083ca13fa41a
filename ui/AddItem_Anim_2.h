#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <functional>

// A flier that moves from one point to another and then removes itself.
class AddItem_Anim_2 : public engine::Component {
public:
    std::function<void()> action;

    // World positions. The object is destroyed when it lands, then `action` runs.
    void Init(engine::Vec3 startPos, engine::Vec3 endPos, float time, std::function<void()> _action);
};
