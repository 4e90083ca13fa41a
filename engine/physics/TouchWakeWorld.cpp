#include "engine/physics/TouchWakeWorld.h"

#include "engine/physics/PhysicsBody.h"

#include <algorithm>

namespace engine {

namespace {

// A touch wakes a frozen body when the toucher's surface moves faster than this at the contact
// (metres per second): a model settling on it does not, one falling onto it, sliding along it or
// moving away from under it does, and so does the finger.
constexpr btScalar kWakeSpeed = 0.05f;
// Contact points farther apart than this (metres) do not touch yet.
constexpr btScalar kTouchGap = 0.01f;
// A body lies on another where their contact normal is this near the vertical (its cosine).
constexpr btScalar kRestsOn = 0.3f;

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

// True when one body of the manifold lies on the other: the first on the second, or the second
// on the first (Bullet's normal points from the second body to the first).
bool LiesOn(const btPersistentManifold& m, bool firstOnSecond) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        btScalar up = m.getContactPoint(i).m_normalWorldOnB.y();
        if (firstOnSecond ? up > kRestsOn : up < -kRestsOn) return true;
    }
    return false;
}

} // namespace

void TouchWakeWorld::Thaw(PhysicsBody& body) {
    body.Thaw();
    body.thawed = false;
    woken_.push_back(&body.body());
}

void TouchWakeWorld::calculateSimulationIslands() {
    woken_.clear();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* r = m_nonStaticRigidBodies[i];
        auto* body = static_cast<PhysicsBody*>(r->getUserPointer());
        if (!body) continue;
        // Woken by the game since the last step (activate on a frozen body only marks it).
        if (body->frozen() && r->getActivationState() != ISLAND_SLEEPING) Thaw(*body);
        if (body->thawed) {
            body->thawed = false;
            woken_.push_back(r);
        }
    }
    btDispatcher* dispatcher = getDispatcher();
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue;
        PhysicsBody* first = FrozenBody(m.getBody0());
        PhysicsBody* second = FrozenBody(m.getBody1());
        if (first && !second && TouchedByMover(m, false)) Thaw(*first);
        if (second && !first && TouchedByMover(m, true)) Thaw(*second);
    }
    // What lay on a woken body may have lost its footing with it, however fast that went: up the
    // pile, each woken body wakes what lies on it.
    auto wasWoken = [this](const btCollisionObject* o) {
        return std::find(woken_.begin(), woken_.end(), o) != woken_.end();
    };
    for (size_t seen = 0; seen != woken_.size();) {
        seen = woken_.size();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *dispatcher->getManifoldByIndexInternal(i);
            if (m.getNumContacts() == 0) continue;
            PhysicsBody* first = FrozenBody(m.getBody0());
            PhysicsBody* second = FrozenBody(m.getBody1());
            if (first && !second && wasWoken(m.getBody1()) && LiesOn(m, true)) Thaw(*first);
            if (second && !first && wasWoken(m.getBody0()) && LiesOn(m, false)) Thaw(*second);
        }
    }
    btDiscreteDynamicsWorld::calculateSimulationIslands();
}

} // namespace engine
