/*
 * Gives physics tests a fresh scene, frame loop and world, with shortcuts for placing colliders
 * and bodies. The constructor resets the clock and makes its scene current; a test then places
 * objects and calls Run to advance by whole fixed steps. The two cloud functions do not use the
 * fixture and make point lists for hulls.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace physics_test {

using namespace engine;

// A scene with its loop and world; the floor's top is at y = 0.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        Time::Reset();
        Scene::SetCurrent(&scene);
    }

    void Run(float seconds) {
        // Rounds to the nearest whole step, since a float quotient may land just under the
        // intended count and truncating would lose a step.
        long steps = std::lround(seconds / Time::kFixedDeltaTime);
        for (long i = 0; i < steps; ++i)
            loop.Tick(Time::kFixedDeltaTime);
    }

    GameObject* Object(const char* name, Vec3 position, GameObject* parent = nullptr) {
        GameObject* g = scene.CreateObject(name, parent);
        g->SetPosition(position);
        return g;
    }

    GameObject* StaticBox(Vec3 position, Vec3 size) {
        GameObject* g = Object("static", position);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    GameObject* Floor() { return StaticBox({0, -0.5f, 0}, {40, 1, 40}); }

    GameObject* DynamicBox(Vec3 position, Vec3 size = {1, 1, 1}) {
        GameObject* g = StaticBox(position, size);
        g->SetName("box");
        g->AddComponent<Rigidbody>();
        return g;
    }

    GameObject* DynamicSphere(Vec3 position, float radius) {
        GameObject* g = Object("sphere", position);
        g->AddComponent<SphereCollider>()->radius = radius;
        g->AddComponent<Rigidbody>();
        return g;
    }

    // Order matters: loop takes scene and world takes loop, so they are built in this order and
    // destroyed in reverse.
    Scene scene;
    FrameLoop loop{scene};
    PhysicsWorld world{loop};
};

// Corners of an axis-aligned box of the given size, with points inside it that a hull drops.
inline std::vector<Vec3> BoxCloud(Vec3 size) {
    std::vector<Vec3> points;
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        points.push_back({(i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y,
                          (i & 4 ? 0.5f : -0.5f) * size.z});
    // These do not scale with size; the last is (0.27, -0.18, 0.09), so the half sizes must exceed
    // that to keep them inside.
    for (int i = 1; i < 10; ++i)
        points.push_back(Vec3{0.3f, -0.2f, 0.1f} * (0.1f * static_cast<float>(i)));
    return points;
}

// Points spread over a sphere: every one of them is a hull corner.
inline std::vector<Vec3> SphereCloud(int count, float radius) {
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        // Heights sit mid-band and never reach the poles: count = 4 gives 0.75, 0.25, -0.25,
        // -0.75.
        float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        float r = std::sqrt(1 - y * y);
        float a = 2.39996f * static_cast<float>(i);
        points.push_back(Vec3{r * std::cos(a), y, r * std::sin(a)} * radius);
    }
    return points;
}

} // namespace physics_test
