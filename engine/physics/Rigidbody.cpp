/*
 * Joins and leaves the scene's physics world as the component is switched on and off, and reads
 * and sets velocity on the Bullet body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Remove(*this);
}

Vec3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->body().getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    // A kinematic body ignores the call.
    if (!body_->dynamic()) return;
    body_->body().setLinearVelocity(ToBullet(v));
    // Setting a velocity does not wake a sleeper; on a frozen body this marks it for
    // TouchWakeWorld to thaw.
    body_->body().activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->dynamic() && !body_->body().isActive();
}

} // namespace engine
