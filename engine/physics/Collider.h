#pragma once

#include "engine/math/Math.h"
#include "engine/physics/BodyField.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// What a collider gives its body, in the collider object's own space (before its scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Hull };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size;                                 // box edge lengths
    float radius = 0;                          // sphere, capsule
    float height = 0;                          // capsule, end to end with its caps
    int direction = 1;                         // capsule axis: 0 x, 1 y, 2 z
    const std::vector<Vec3>* points = nullptr; // hull corners
    unsigned pointsVersion = 0;
    bool operator==(const ColliderShape&) const = default;
};

// Base of the collider shapes. Colliders on an object with a Rigidbody (or on its children)
// form that body; others are static. A disabled collider gets no contacts and no query hits.
class Collider : public Component {
public:
    virtual ColliderShape shape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BulletWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
};

} // namespace engine
