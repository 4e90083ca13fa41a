#pragma once

#include "engine/math/Math.h"

namespace engine {

// A half-line from `origin` along `direction` (kept unit length by its makers: the camera and
// the physics queries).
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
    constexpr Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
