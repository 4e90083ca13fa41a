/*
 * Describes a ball by centre and radius and hands both over unscaled as a ColliderShape;
 * PhysicsBody applies the object's world scale when it measures the collider and builds the Bullet
 * shape.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"

namespace engine {

class SphereCollider : public Collider {
public:
    BodyField<Vec3> center;
    BodyField<float> radius{0.5f};

    static void Reflect(Fields<SphereCollider>& f) {
        f.Add("center", &SphereCollider::center).Add("radius", &SphereCollider::radius);
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Sphere;
        s.center = center;
        s.radius = radius;
        return s;
    }
    const char* TypeName() const override { return "SphereCollider"; }
};

} // namespace engine
