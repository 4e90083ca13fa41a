#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace engine {

class GameObject;

// What a look at an object tests: points spread inside the shapes of its enabled colliders (its
// own and its children's), in world space. A point inside a shape is reached by a ray only
// through that shape's surface, so a clear ray to it means that part of the object shows.
std::vector<Vec3> SamplePoints(const GameObject& object);

// Whether a ray from `eye` reaches `point` with its first hit on `object` (or one of its
// children), against the colliders on the layers of `layerMask`.
bool PointVisible(Vec3 eye, const GameObject& object, Vec3 point, unsigned layerMask);

// The points among `points` that are visible that way.
std::vector<Vec3> VisiblePoints(Vec3 eye, const GameObject& object, const std::vector<Vec3>& points,
                                unsigned layerMask);

} // namespace engine
