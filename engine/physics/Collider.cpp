/*
 * Enabling registers the collider with its scene's world, if there is one; disabling unregisters
 * it.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(gameObject()->scene())) w->Add(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Remove(*this);
}

} // namespace engine
