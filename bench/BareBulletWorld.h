#pragma once

// A Bullet world with the library's defaults and nothing of ours, for benchmarks that compare
// our physics layer with Bullet stepping the same bodies.
#include "engine/math/Math.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

inline btVector3 Bt(engine::Vec3 v) {
    return {v.x, v.y, v.z};
}

struct BareBulletWorld {
    BareBulletWorld() { world.setGravity({0, -9.81f, 0}); }
    ~BareBulletWorld() {
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    BareBulletWorld(const BareBulletWorld&) = delete;
    BareBulletWorld& operator=(const BareBulletWorld&) = delete;

    // A body of `mass` (0: static) at world pose p, q.
    void AddBody(std::unique_ptr<btCollisionShape> shape, float mass, engine::Vec3 p, engine::Quat q) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(p));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        shapes.push_back(std::move(shape));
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
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};
