#include "engine/physics/TouchWakeWorld.h"

#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

// A touch wakes a frozen body when the toucher's surface moves faster than this at the contact
// (metres per second): a model settling on it does not, one falling onto it, sliding along it or
// moving away from under it does, and so does the finger.
constexpr btScalar kWakeSpeed = 0.05f;
// Contact points farther apart than this (metres) do not touch yet.
constexpr btScalar kTouchGap = 0.01f;

PhysicsBody* FrozenBody(const btCollisionObject* o) {
    if (!o->isStaticObject()) return nullptr;
    auto* body = static_cast<PhysicsBody*>(o->getUserPointer());
    return body && body->frozen() ? body : nullptr;
}

bool MovesAt(const btCollisionObject* o, const btVector3& point) {
    const btRigidBody* r = btRigidBody::upcast(o);
    if (!r || !r->isActive() || r->isStaticObject()) return false;
    return r->getVelocityInLocalPoint(point - r->getCenterOfMassPosition()).length2() >
           kWakeSpeed * kWakeSpeed;
}

// True when the non-frozen side of the manifold moves where it touches the frozen side.
bool TouchedByMover(const btPersistentManifold& m, bool moverIsFirst) {
    const btCollisionObject* mover = moverIsFirst ? m.getBody0() : m.getBody1();
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() > kTouchGap) continue;
        if (MovesAt(mover, moverIsFirst ? p.getPositionWorldOnA() : p.getPositionWorldOnB())) return true;
    }
    return false;
}

} // namespace

void TouchWakeWorld::calculateSimulationIslands() {
    // Woken by the game since the last step (activate on a frozen body only marks it).
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* r = m_nonStaticRigidBodies[i];
        if (r->getActivationState() == ISLAND_SLEEPING) continue;
        if (PhysicsBody* body = FrozenBody(r)) body->Thaw();
    }
    btDispatcher* dispatcher = getDispatcher();
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue;
        PhysicsBody* first = FrozenBody(m.getBody0());
        PhysicsBody* second = FrozenBody(m.getBody1());
        if (first && !second && TouchedByMover(m, false)) first->Thaw();
        if (second && !first && TouchedByMover(m, true)) second->Thaw();
    }
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

} // namespace engine
