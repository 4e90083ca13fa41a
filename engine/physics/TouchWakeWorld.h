#pragma once

#include <btBulletDynamicsCommon.h>
#include <vector>

namespace engine {

class PhysicsBody;

// Bullet's world with one change to waking. Bullet wakes a sleeping body's whole island when
// anything in it moves, and a heap of models touching each other is one island, so one pick
// would wake every model. Here sleeping bodies are frozen (PhysicsBody::Freeze): held as fixed
// scenery that joins no island. A frozen body wakes when something moving touches it, or when
// anyone wakes it directly, just before the step builds its islands, so the woken body takes
// part in that same step. A model that loses its support therefore still falls: what it rested
// on moves away from it, and whatever lies on a body that wakes wakes with it, up the pile.
class TouchWakeWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void calculateSimulationIslands() override;

private:
    void Thaw(PhysicsBody& body);

    std::vector<const btCollisionObject*> woken_; // this step's, kept to reuse its room
};

} // namespace engine
