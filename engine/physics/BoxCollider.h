/*
 * Describes a box for the physics world: its settings are BodyFields, so a write advances the
 * clock the world checks, and shape() then reports the current values.
 */
#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BodyField<Vec3> center;
    // A unit cube by default; this initialiser does not advance the clock.
    BodyField<Vec3> size{Vec3{1, 1, 1}};

    static void Reflect(Fields<BoxCollider>& f) {
        f.Add("center", &BoxCollider::center).Add("size", &BoxCollider::size);
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = center;
        s.size = size;
        return s;
    }
    const char* TypeName() const override { return "BoxCollider"; }
};

} // namespace engine
