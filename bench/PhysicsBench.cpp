// A settled heap of 300 mixed models inside walls: the cost of one fixed step through our
// world against a bare Bullet world stepping the same bodies, and of one frame of picking
// casts (one sphere cast and one ray from the camera).
#include "BareBulletWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr int kModels = 300;
// Distance from the centre to the inner face of each wall.
constexpr float kHalfWidth = 4.0f;
constexpr float kStep = 0.02f;

enum class Kind { Box, Sphere, Capsule, Hull };

// Both worlds choose shapes through this, so model i has the same shape in each; 300 models make
// 75 of each kind.
Kind KindOf(int i) {
    return static_cast<Kind>(i % 4);
}

// 20 corners spread over a sphere of radius 0.3: a hull model within the 32-point cap.
std::vector<Vec3> HullPoints() {
    std::vector<Vec3> points;
    for (int i = 0; i < 20; ++i) {
        // Heights run evenly from 0.95 (i = 0) down to -0.95 (i = 19), so no corner sits on a pole
        // and r stays above zero.
        float y = 1 - 2 * (static_cast<float>(i) + 0.5f) / 20;
        float r = std::sqrt(1 - y * y);
        float a = 2.39996f * static_cast<float>(i);
        // Heights are squashed by 0.8: the top corner ends at 0.95 * 0.8 * 0.3 = 0.228.
        points.push_back(Vec3{r * std::cos(a), y * 0.8f, r * std::sin(a)} * 0.3f);
    }
    return points;
}

struct Heap {
    Heap() {
        Time::Reset();
        Scene::SetCurrent(&scene);
        // One unit thick and centred at -0.5, so the floor's top is at y = 0.
        AddStatic({0, -0.5f, 0}, {40, 1, 40});
        for (float s : {-1.0f, 1.0f}) {
            // Centred at 4.5 and one unit thick, a wall has its inner face at 4. The length of 10
            // reaches past that face at both ends, which closes the corners.
            AddStatic({s * (kHalfWidth + 0.5f), 3, 0}, {1, 6, 2 * kHalfWidth + 2});
            AddStatic({0, 3, s * (kHalfWidth + 0.5f)}, {2 * kHalfWidth + 2, 6, 1});
        }
        int model = Layers::NameToLayer("Model");
        for (int i = 0; i < kModels; ++i) {
            GameObject* g = scene.CreateObject("model");
            g->SetLayer(model);
            // Layers of 8 by 8, 0.9 apart: model 100 has column 4, row 4 and layer 1, so it starts
            // at (0.45, 1.4, 0.45). The longest model, the box, has a diagonal of about 0.88, so
            // at any tilt the models start clear of each other, the floor and the walls.
            g->SetPosition({-3.15f + 0.9f * static_cast<float>(i % 8),
                            0.5f + 0.9f * static_cast<float>(i / 64),
                            -3.15f + 0.9f * static_cast<float>((i / 8) % 8)});
            // Tilts repeat every 7 and 5 models and shapes every 4, so a shape meets the same tilt
            // again only after 140 models.
            g->SetEulerAngles({17.0f * static_cast<float>(i % 7), 23.0f * static_cast<float>(i % 5), 0});
            switch (KindOf(i)) {
            case Kind::Box:
                g->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.5f};
                break;
            case Kind::Sphere:
                g->AddComponent<SphereCollider>()->radius = 0.3f;
                break;
            case Kind::Capsule: {
                auto* c = g->AddComponent<CapsuleCollider>();
                c->radius = 0.2f;
                c->height = 0.8f;
                break;
            }
            case Kind::Hull:
                g->AddComponent<MeshCollider>()->SetPoints(HullPoints());
                break;
            }
            models.push_back(g->AddComponent<Rigidbody>());
        }
        GameObject* eye = scene.CreateObject("camera");
        eye->SetPosition({0, 12, -9});
        eye->SetRotation(Quat::LookRotation(Vec3{0, -12, 9}.Normalized()));
        camera = eye->AddComponent<Camera>();
        // Gives up after 1000 ticks, 20 seconds at kStep, so the heap can be returned still awake;
        // the "asleep" counter tells.
        while (settleSteps < 1000 && !Settled()) {
            loop.Tick(kStep);
            ++settleSteps;
        }
    }

    void AddStatic(Vec3 position, Vec3 size) {
        GameObject* g = scene.CreateObject("wall");
        g->SetPosition(position);
        g->AddComponent<BoxCollider>()->size = size;
    }

    bool Settled() const {
        for (const Rigidbody* rb : models)
            if (!rb->IsSleeping()) return false;
        return true;
    }

    // Declaration order matters: the loop is built on the scene and the world on the loop, and
    // they are destroyed in reverse.
    Scene scene;
    FrameLoop loop{scene};
    PhysicsWorld world{loop};
    std::vector<Rigidbody*> models;
    Camera* camera = nullptr;
    int settleSteps = 0;
};

// Built and settled on the first call, then shared, so later benchmarks get the heap as earlier
// ones left it.
Heap& SharedHeap() {
    static Heap heap;
    return heap;
}

// The same bodies, at the poses our world settled them in, in a bare world tuned as ours.
struct BareWorld : BareBulletWorld {
    explicit BareWorld(const Heap& heap) {
        // Bullet's box takes half extents: the 40 x 1 x 40 floor becomes 20, 0.5, 20, and the
        // walls below are halved likewise.
        AddBody(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)), 0, {0, -0.5f, 0}, {});
        for (float s : {-1.0f, 1.0f}) {
            AddBody(std::make_unique<btBoxShape>(btVector3(0.5f, 3, kHalfWidth + 1)), 0,
                    {s * (kHalfWidth + 0.5f), 3, 0}, {});
            AddBody(std::make_unique<btBoxShape>(btVector3(kHalfWidth + 1, 3, 0.5f)), 0,
                    {0, 3, s * (kHalfWidth + 0.5f)}, {});
        }
        for (size_t i = 0; i < heap.models.size(); ++i) {
            const GameObject* g = heap.models[i]->gameObject();
            std::unique_ptr<btCollisionShape> shape;
            switch (KindOf(static_cast<int>(i))) {
            case Kind::Box:
                shape = std::make_unique<btBoxShape>(btVector3(0.3f, 0.2f, 0.25f));
                break;
            case Kind::Sphere:
                shape = std::make_unique<btSphereShape>(0.3f);
                break;
            case Kind::Capsule:
                // Bullet's capsule height leaves out the round ends: 0.8 - 2 * 0.2 = 0.4.
                shape = std::make_unique<btCapsuleShape>(0.2f, 0.4f);
                break;
            case Kind::Hull: {
                auto hull = std::make_unique<btConvexHullShape>();
                hull->setMargin(bullet_tuning::kHullMargin);
                // Takes the points the collider holds, so both worlds collide the same hull.
                // Passing false puts off the bounds update, and the single recalculation after the
                // loop must come before AddBody, which reads the bounds.
                for (Vec3 p : g->GetComponent<MeshCollider>()->hullPoints())
                    hull->addPoint({p.x, p.y, p.z}, false);
                hull->recalcLocalAabb();
                shape = std::move(hull);
                break;
            }
            }
            AddBody(std::move(shape), 1, g->position(), g->rotation(), g->layer());
        }
        // New bodies start awake even at settled poses, so they are stepped until they sleep,
        // under the same cap of 1000 steps. With 0 substeps Bullet advances by exactly one step of
        // kStep.
        for (int i = 0; i < 1000 && !Settled(); ++i)
            world.stepSimulation(kStep, 0);
    }
};

// Arg 0: the settled heap as it lies; arg 1: every model woken before each step.
void BM_WorldStep(benchmark::State& state) {
    // Fetched before the timed loop, so building and settling the heap is not measured.
    Heap& heap = SharedHeap();
    bool awake = state.range(0) != 0;
    for (auto _ : state) {
        // Setting a model's own velocity again wakes it without changing its motion. This runs
        // inside the timed loop, so its cost is part of the awake figure.
        if (awake)
            for (Rigidbody* rb : heap.models)
                rb->SetVelocity(rb->velocity());
        heap.world.Step(kStep);
    }
    state.counters["asleep"] = heap.Settled();
    // A value of 20 means the settling loop ran to its cap.
    state.counters["settleSeconds"] = static_cast<double>(heap.settleSteps) * kStep;
}
BENCHMARK(BM_WorldStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    // Built once, from the poses the shared heap has at that moment, and kept for both args.
    static BareWorld bare(SharedHeap());
    bool awake = state.range(0) != 0;
    for (auto _ : state) {
        // activate(true) would force even a static body active, so the floor and walls are
        // skipped.
        if (awake)
            for (auto& b : bare.bodies)
                if (!b->isStaticObject()) b->activate(true);
        bare.world.stepSimulation(kStep, 0);
    }
    state.counters["asleep"] = bare.Settled();
}
BENCHMARK(BM_BareBulletStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What picking asks of physics in one frame: the wanted-model sphere cast and the single ray,
// from the camera through a point over the heap.
void BM_CastsOverTheTestHeap(benchmark::State& state) {
    Heap& heap = SharedHeap();
    // Only the models' layer is asked for, so the floor and walls, left on their default layer,
    // are not counted as hits.
    unsigned models = Layers::Mask("Model");
    std::vector<Ray> rays;
    // Rays are made ahead to keep the camera's work out of the timing. Their targets cross the
    // heap diagonally at height 0.5, from (-3, -2) to (3, 2.05) in x and z.
    for (int i = 0; i < 16; ++i) {
        Vec3 target{-3.0f + 0.4f * static_cast<float>(i), 0.5f, -2.0f + 0.27f * static_cast<float>(i)};
        rays.push_back(heap.camera->ScreenPointToRay(
            {heap.camera->WorldToScreenPoint(target).x, heap.camera->WorldToScreenPoint(target).y}));
    }
    size_t next = 0, hits = 0;
    for (auto _ : state) {
        // Takes the 16 rays in turn, so the time and hitsPerCast are averages over the whole
        // diagonal, not of one lucky spot.
        const Ray& ray = rays[next++ % rays.size()];
        hits += Physics::SphereCastAll(ray, 0.8f, 50, models).size();
        benchmark::DoNotOptimize(Physics::Raycast(ray, Physics::kUnlimited, models));
    }
    state.counters["hitsPerCast"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CastsOverTheTestHeap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
