#pragma once

namespace engine {

// Makes the colliders and the rigid body nameable in scene files.
void RegisterPhysicsComponents();

} // namespace engine
