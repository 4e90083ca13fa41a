#pragma once

#include "engine/physics/Collider.h"
#include "engine/scene/Reflection.h"

namespace engine {

// A capsule along one local axis; `height` runs from cap tip to cap tip.
class CapsuleCollider : public Collider {
public:
    BodyField<Vec3> center;
    BodyField<float> radius{0.5f};
    BodyField<float> height{2.0f};
    BodyField<int> direction{1}; // 0 x, 1 y, 2 z

    static void Reflect(Fields<CapsuleCollider>& f) {
        f.Add("center", &CapsuleCollider::center)
            .Add("radius", &CapsuleCollider::radius)
            .Add("height", &CapsuleCollider::height)
            .Add("direction", &CapsuleCollider::direction);
    }

    ColliderShape shape() const override {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Capsule;
        s.center = center;
        s.radius = radius;
        s.height = height;
        s.direction = direction;
        return s;
    }
    const char* TypeName() const override { return "CapsuleCollider"; }
};

} // namespace engine
