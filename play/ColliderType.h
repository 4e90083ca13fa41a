#pragma once

#include <cstdint>

// Which collider of a model is switched on and off.
enum class ColliderType : int32_t { Box = 0, Sphere = 1, Capsule = 2, Mesh = 3 };
