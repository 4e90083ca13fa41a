#pragma once

#include "engine/math/Math.h"
#include "engine/physics/BodyField.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class PhysicsBody;
class PhysicsWorld;

// Makes its object and the colliders on it and its children one moving body, on its object's
// layer. Fields may be changed at any time; the world applies them before its next step or
// query. A kinematic body follows its object and pushes dynamic bodies out of its way; a body
// whose colliders are all off keeps moving but touches nothing.
class Rigidbody : public Component {
public:
    BodyField<float> mass{1};
    BodyField<float> drag{0}; // rate at which speed fades, per second
    BodyField<float> angularDrag{0.05f};
    BodyField<bool> useGravity{true};
    BodyField<bool> isKinematic{false};

    static void Reflect(Fields<Rigidbody>& f) {
        f.Add("mass", &Rigidbody::mass)
            .Add("drag", &Rigidbody::drag)
            .Add("angularDrag", &Rigidbody::angularDrag)
            .Add("useGravity", &Rigidbody::useGravity)
            .Add("isKinematic", &Rigidbody::isKinematic);
    }

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    bool IsSleeping() const;

    const char* TypeName() const override { return "Rigidbody"; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BulletWorld;
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    Vec3 pendingVelocity_; // until the world has built the body
};

} // namespace engine
