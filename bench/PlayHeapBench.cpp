// The largest level as the program plays it, against a bare Bullet world tuned as the game's
// with the same bodies: how soon a freshly built heap sleeps, one physics step of the sleeping
// heap, the picking casts of a held frame, and the rest of a frame as the heap grows.
#include "PlayedLevel.h"
#include "core/StaticData.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using bench::BareField;
using bench::PlayedLevel;

constexpr float kStep = engine::Time::kFixedDeltaTime;

PlayedLevel& SettledLevel() {
    static PlayedLevel* level = [] {
        auto* l = new PlayedLevel;
        l->Play();
        l->Settle();
        return l;
    }();
    return *level;
}

// The same bodies at the poses the game's heap came to rest in, asleep too.
BareField& SettledBare() {
    static BareField* bare = [] {
        auto* b = new BareField(SettledLevel());
        b->Settle();
        return b;
    }();
    return *bare;
}

engine::PhysicsWorld& WorldOf(PlayedLevel& level) {
    return *engine::PhysicsWorld::Of(&level.host.scene());
}

// From a freshly built heap to every model asleep, in game seconds: the median of five seeds,
// and Bullet's own from the same start poses.
void BM_SettleTime(benchmark::State& state) {
    std::vector<double> game, bare;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= 5; ++seed) {
            PlayedLevel level(seed);
            level.Build();
            BareField start(level);
            game.push_back(level.Settle());
            bare.push_back(start.Settle());
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["seconds"] = median(game);
    state.counters["bareSeconds"] = median(bare);
    state.counters["worstSeconds"] = *std::max_element(game.begin(), game.end());
}
BENCHMARK(BM_SettleTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameStepAsleep(benchmark::State& state) {
    PlayedLevel& level = SettledLevel();
    engine::PhysicsWorld& world = WorldOf(level);
    for (auto _ : state)
        world.Step(kStep);
    state.counters["asleep"] = level.Asleep();
    state.counters["models"] = static_cast<double>(level.Models().size());
}
BENCHMARK(BM_GameStepAsleep)->Unit(benchmark::kMicrosecond);

void BM_BareStepAsleep(benchmark::State& state) {
    BareField& bare = SettledBare();
    for (auto _ : state)
        bare.world.stepSimulation(kStep, 0);
    state.counters["asleep"] = bare.Settled();
    state.counters["bodies"] = static_cast<double>(bare.bodies.size());
}
BENCHMARK(BM_BareStepAsleep)->Unit(benchmark::kMicrosecond);

// Picking's questions in a held frame: the wanted-model sphere cast and the ray to the play
// surface, through the middle of the heap.
struct PickRay {
    PickRay() {
        engine::Ray ray = engine::Camera::main()->ScreenPointToRay({540, 1100});
        from = ray.origin;
        dir = ray.direction.Normalized();
    }
    engine::Vec3 from, dir;
    unsigned models = engine::Layers::Mask(StaticData::Model),
             plane = engine::Layers::Mask(StaticData::Plane);
};

void BM_PickingCasts(benchmark::State& state) {
    SettledLevel();
    PickRay pick;
    // Into a kept list, as picking casts.
    std::vector<engine::RaycastHit> all;
    for (auto _ : state) {
        engine::Physics::SphereCastAll(pick.from, 0.8f, pick.dir, 50, pick.models, all);
        auto floor = engine::Physics::Raycast(pick.from, pick.dir, engine::Physics::kUnlimited, pick.plane);
        benchmark::DoNotOptimize(floor);
    }
    state.counters["hits"] = static_cast<double>(all.size());
}
BENCHMARK(BM_PickingCasts)->Unit(benchmark::kMicrosecond);

void BM_RayToTable(benchmark::State& state) {
    SettledLevel();
    PickRay pick;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine::Physics::Raycast(pick.from, pick.dir, engine::Physics::kUnlimited, pick.plane));
}
BENCHMARK(BM_RayToTable)->Unit(benchmark::kMicrosecond);

// The bare queries: a sweep that keeps every body it touches once, and the nearest ray hit.
struct AllHits : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (std::find(objects.begin(), objects.end(), r.m_hitCollisionObject) == objects.end())
            objects.push_back(r.m_hitCollisionObject);
        return m_closestHitFraction;
    }
    std::vector<const btCollisionObject*> objects;
};

btCollisionWorld::ClosestRayResultCallback BareRay(BareField& bare, const PickRay& pick) {
    btVector3 from = Bt(pick.from), to = Bt(pick.from + pick.dir * 1e5f);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    ray.m_collisionFilterMask = static_cast<int>(pick.plane);
    bare.world.rayTest(from, to, ray);
    return ray;
}

void BM_BarePickingCasts(benchmark::State& state) {
    BareField& bare = SettledBare();
    PickRay pick;
    btSphereShape sphere(0.8f);
    btTransform from(btQuaternion::getIdentity(), Bt(pick.from));
    btTransform to(btQuaternion::getIdentity(), Bt(pick.from + pick.dir * 50));
    AllHits sweep;
    sweep.m_collisionFilterMask = static_cast<int>(pick.models);
    for (auto _ : state) {
        sweep.objects.clear();
        sweep.m_closestHitFraction = 1;
        bare.world.convexSweepTest(&sphere, from, to, sweep);
        benchmark::DoNotOptimize(BareRay(bare, pick));
    }
    state.counters["hits"] = static_cast<double>(sweep.objects.size());
}
BENCHMARK(BM_BarePickingCasts)->Unit(benchmark::kMicrosecond);

void BM_BareRayToTable(benchmark::State& state) {
    BareField& bare = SettledBare();
    PickRay pick;
    for (auto _ : state)
        benchmark::DoNotOptimize(BareRay(bare, pick));
}
BENCHMARK(BM_BareRayToTable)->Unit(benchmark::kMicrosecond);

// One played frame of the sleeping heap without its physics steps: each frame's steps are
// timed again on their own and taken off.
void BM_RestOfFrame(benchmark::State& state) {
    PlayedLevel level(5, static_cast<int>(state.range(0)));
    level.Play();
    level.Settle();
    engine::PhysicsWorld& world = WorldOf(level);
    int steps = 0;
    level.host.loop().AddFixedStepHook([&steps](float) { ++steps; });
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        steps = 0;
        auto t0 = Clock::now();
        level.host.Step();
        auto t1 = Clock::now();
        int taken = steps;
        for (int i = 0; i < taken; ++i)
            world.Step(kStep);
        auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>((t1 - t0) - (t2 - t1)).count());
    }
    state.counters["models"] = static_cast<double>(level.Models().size());
    state.counters["asleep"] = level.Asleep();
}
BENCHMARK(BM_RestOfFrame)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
