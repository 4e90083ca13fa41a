#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Handle<Collider> collider;
    Handle<GameObject> gameObject; // the collider's object
    Handle<Rigidbody> rigidbody;   // the body the collider belongs to, if it moves
    Vec3 point;
    Vec3 normal;
    float distance = 0;
};

} // namespace engine
