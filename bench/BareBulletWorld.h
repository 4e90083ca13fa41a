#pragma once

// A Bullet world tuned exactly as the game tunes its own and with nothing else of ours, for
// benchmarks that compare our physics layer with Bullet stepping the same bodies.
#include "engine/math/Math.h"
#include "engine/physics/BulletTuning.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

inline btVector3 Bt(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

struct BareBulletWorld {
    BareBulletWorld() {
        world.setGravity({0, -9.81f, 0});
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Also puts back the sleep delay, a Bullet global, should anything have changed it.
        engine::bullet_tuning::TuneWorld(world);
    }
    ~BareBulletWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // A body of `mass` (0: static) at world pose p, q, on `layer`, with the game's friction,
    // sleeping, damping and swept-sphere guard.
    btRigidBody& AddBody(std::unique_ptr<btCollisionShape> shape, float mass, engine::Vec3 p, engine::Quat q,
                         int layer = 0, float drag = 0, float angularDrag = 0.05f) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
        engine::bullet_tuning::TuneBody(info);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *bodies.back();
        if (mass > 0) {
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 half = (hi - lo) * 0.5f;
            engine::bullet_tuning::TuneMotion(body, drag, angularDrag,
                                              std::min({half.x(), half.y(), half.z()}));
        }
        world.addRigidBody(&body, static_cast<int>(1u << layer),
                           static_cast<int>(engine::Physics::CollisionMask(layer)));
        shapes.push_back(std::move(shape));
        return body;
    }

    bool Settled() const {
        for (const auto& b : bodies)
            if (!b->isStaticObject() && b->isActive()) return false;
        return true;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    engine::PairFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};
