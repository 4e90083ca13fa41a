#include "engine/physics/BulletTuning.h"

#include <algorithm>
#include <cmath>

namespace engine::bullet_tuning {

void TuneWorld(btDiscreteDynamicsWorld& world) {
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepDelay;
}

void TuneBody(btRigidBody::btRigidBodyConstructionInfo& info) {
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kLinearSleep;
    info.m_angularSleepingThreshold = kAngularSleep;
    // Bullet's extra damping of nearly still bodies stops the slow creep that keeps a pile of
    // round models awake for many seconds.
    info.m_additionalDamping = true;
}

void TuneMotion(btRigidBody& body, float drag, float angularDrag, float minHalfExtent) {
    // Drag is a rate per second; Bullet damps by a fraction per second.
    body.setDamping(1 - std::exp(-std::max(drag, 0.0f)), 1 - std::exp(-std::max(angularDrag, 0.0f)));
    body.setCcdMotionThreshold(minHalfExtent);
    body.setCcdSweptSphereRadius(0.9f * minHalfExtent);
    int shape = body.getCollisionShape() ? body.getCollisionShape()->getShapeType() : INVALID_SHAPE_PROXYTYPE;
    float rolling =
        shape == SPHERE_SHAPE_PROXYTYPE || shape == CAPSULE_SHAPE_PROXYTYPE ? kRollingFriction : 0;
    body.setRollingFriction(rolling);
}

} // namespace engine::bullet_tuning
