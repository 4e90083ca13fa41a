// The largest level as the program plays it (and its record scaled to 800 and 1000 models),
// against a bare Bullet world tuned as the game's with the same bodies: how soon a freshly built
// heap sleeps, one physics step of the sleeping heap and of the awake heap, the picking casts of
// a held frame, and the rest of a frame as the heap grows.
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
#include <memory>
#include <vector>

namespace {

using bench::BareField;
using bench::PlayedLevel;

constexpr float kStep = engine::Time::kFixedDeltaTime;

// A heap of the largest level played and settled, its own (0 models) or scaled, with the same
// bodies at the poses it came to rest in, asleep too, in a bare world.
struct SettledHeap {
    explicit SettledHeap(int count) : models(count), level(5, count) {
        level.Play();
        level.Settle();
        for (engine::GameObject* g : level.Models())
            if (auto* rb = g->GetComponent<engine::Rigidbody>()) bodies.push_back(rb);
        bare = std::make_unique<BareField>(level);
        bare->StepUntilAsleep();
    }
    int models;
    PlayedLevel level;
    std::vector<engine::Rigidbody*> bodies;
    std::unique_ptr<BareField> bare;
};

// One game at a time, as the program has it: the benchmarks of one size share its heap, and
// the next size lets it go first.
std::unique_ptr<SettledHeap>& Kept() {
    static std::unique_ptr<SettledHeap> heap;
    return heap;
}

SettledHeap& Heap(int models = 0) {
    std::unique_ptr<SettledHeap>& heap = Kept();
    if (!heap || heap->models != models) {
        heap.reset();
        heap = std::make_unique<SettledHeap>(models);
    }
    return *heap;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// From a freshly built heap to every model asleep: by the frames shown, the physics simulated
// and the processor time, the median over seeds, and the bare world from the same start poses
// taking steps of the same lengths. Also the longest frame of the fall (processor time,
// headless), the worst seed and how many seeds fell asleep within the limit.
void BM_SettleTime(benchmark::State& state) {
    Kept().reset();
    int models = static_cast<int>(state.range(0));
    unsigned seeds = models > 0 ? 3 : 5;
    std::vector<double> shown, simulated, processor, bareShown, bareSimulated, bareProcessor;
    double worstFrame = 0, bareWorstFrame = 0, count = 0, asleep = 0;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            PlayedLevel level(seed, models);
            level.Build();
            BareField start(level);
            count = static_cast<double>(level.Models().size());
            std::vector<bench::FrameSteps> steps;
            bench::SettleRun game = level.Settle(bench::kSettleLimit, &steps);
            bench::SettleRun bare = start.Replay(steps);
            asleep += level.Asleep() ? 1 : 0;
            shown.push_back(game.shown);
            simulated.push_back(game.simulated);
            processor.push_back(game.processor);
            bareShown.push_back(bare.shown);
            bareSimulated.push_back(bare.simulated);
            bareProcessor.push_back(bare.processor);
            worstFrame = std::max(worstFrame, game.worstFrame);
            bareWorstFrame = std::max(bareWorstFrame, bare.worstFrame);
        }
    }
    state.counters["seconds"] = Median(shown);
    state.counters["simSeconds"] = Median(simulated);
    state.counters["cpuSeconds"] = Median(processor);
    state.counters["bareSeconds"] = Median(bareShown);
    state.counters["bareSimSeconds"] = Median(bareSimulated);
    state.counters["bareCpuSeconds"] = Median(bareProcessor);
    state.counters["worstSeconds"] = *std::max_element(shown.begin(), shown.end());
    state.counters["worstFrameMs"] = worstFrame * 1000;
    state.counters["bareWorstFrameMs"] = bareWorstFrame * 1000;
    state.counters["models"] = count;
    state.counters["seedsAsleep"] = asleep;
    state.counters["seeds"] = seeds;
}
// Once: the seeds give the median, and the runs are long.
BENCHMARK(BM_SettleTime)
    ->Arg(0)
    ->Arg(800)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

// The sleeping heap's step; the bare world skips its step too when nothing is awake.
void BM_GameStepAsleep(benchmark::State& state) {
    SettledHeap& heap = Heap();
    engine::PhysicsWorld& world = heap.level.world();
    for (auto _ : state)
        world.Step(kStep);
    state.counters["asleep"] = heap.level.Asleep();
    state.counters["models"] = static_cast<double>(heap.bodies.size());
}
BENCHMARK(BM_GameStepAsleep)->Unit(benchmark::kMicrosecond);

void BM_BareStepAsleep(benchmark::State& state) {
    BareField& bare = *Heap().bare;
    for (auto _ : state)
        if (!bare.Settled()) bare.world.stepSimulation(kStep, 0);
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
    Heap();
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
    Heap();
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
    BareField& bare = *Heap().bare;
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
    BareField& bare = *Heap().bare;
    PickRay pick;
    for (auto _ : state)
        benchmark::DoNotOptimize(BareRay(bare, pick));
}
BENCHMARK(BM_BareRayToTable)->Unit(benchmark::kMicrosecond);

// One played frame of the sleeping heap without its physics steps: each frame's steps are
// timed again on their own and taken off.
void BM_RestOfFrame(benchmark::State& state) {
    Kept().reset();
    PlayedLevel level(5, static_cast<int>(state.range(0)));
    level.Play();
    level.Settle();
    engine::PhysicsWorld& world = level.world();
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

// The awake heap's step: every model woken before each step, in the game's world and in the
// bare one.
void BM_GameStepAwake(benchmark::State& state) {
    SettledHeap& heap = Heap(static_cast<int>(state.range(0)));
    engine::PhysicsWorld& world = heap.level.world();
    for (auto _ : state) {
        for (engine::Rigidbody* rb : heap.bodies)
            rb->SetVelocity(rb->velocity());
        world.Step(kStep);
    }
    state.counters["models"] = static_cast<double>(heap.bodies.size());
}

void BM_BareStepAwake(benchmark::State& state) {
    BareField& bare = *Heap(static_cast<int>(state.range(0))).bare;
    for (auto _ : state) {
        for (auto& b : bare.bodies)
            if (!b->isStaticObject()) b->activate(true);
        bare.world.stepSimulation(kStep, 0);
    }
    state.counters["bodies"] = static_cast<double>(bare.bodies.size());
}

// Each size's game and bare steps one after the other, so each heap is settled once.
BENCHMARK(BM_GameStepAwake)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStepAwake)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStepAwake)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStepAwake)->Arg(800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameStepAwake)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareStepAwake)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
