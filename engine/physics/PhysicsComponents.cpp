/*
 * Binds the collider types and Rigidbody to their names in ComponentRegistry.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// The strings are what scene files refer to, so they must stay as they are even if a class is
// renamed, or existing files stop resolving.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MeshCollider>("MeshCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
}

} // namespace engine
