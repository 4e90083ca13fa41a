#include "core/GameComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpawnPool.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <string>

using namespace engine;

namespace {

// Heap allocations made while a benchmark runs, so a figure says what building costs.
long long gAllocations = 0;

struct Counting {
    Counting() {
        const char* root = std::getenv("HEAPHUNT_RESOURCES");
        Resources::SetRoot(root ? root : "resources");
        RegisterGameComponents();
    }
};

const Counting kSetup;

// One award's worth of effects: a short-lived icon made from its template and thrown away at
// the end of the frame, the way the flights do today.
void BuildAndDestroy(benchmark::State& state, const char* path) {
    Time::Reset();
    Scene scene;
    Scene::SetCurrent(&scene);
    FrameLoop loop(scene);
    GameObject* parent = scene.CreateObject("Canvas");
    auto prefab = Template::Load(path);
    long long before = gAllocations;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            Destroy(Instantiate(prefab, parent));
        loop.Tick(1.0f / 60);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                        static_cast<double>(state.iterations()));
}

// The same icons taken from a pool and given back.
void SpawnAndDespawn(benchmark::State& state, const char* path) {
    Time::Reset();
    Scene scene;
    Scene::SetCurrent(&scene);
    FrameLoop loop(scene);
    auto* pools = scene.CreateObject("Pools")->AddComponent<SpawnPool>();
    auto pool = std::make_shared<PrefabPool>(Template::Load(path));
    pool->preloadAmount = static_cast<int>(state.range(0));
    pools->CreatePrefabPool(pool);
    std::vector<GameObject*> out(static_cast<std::size_t>(state.range(0)));
    long long before = gAllocations;
    for (auto _ : state) {
        for (auto& o : out)
            o = pools->Spawn(pool->name());
        for (auto* o : out)
            pools->Despawn(o);
        loop.Tick(1.0f / 60);
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations - before) /
                                                        static_cast<double>(state.iterations()));
}

void BM_StarFlightBuilt(benchmark::State& s) {
    BuildAndDestroy(s, "Prefabs/Play/StarFlight");
}
void BM_StarFlightPooled(benchmark::State& s) {
    SpawnAndDespawn(s, "Prefabs/Play/StarFlight");
}
void BM_FailEffectBuilt(benchmark::State& s) {
    BuildAndDestroy(s, "Prefabs/Play/FailEffect");
}
void BM_FailEffectPooled(benchmark::State& s) {
    SpawnAndDespawn(s, "Prefabs/Play/FailEffect");
}
// A gold award flies up to 9 coins; a fail effect is one object.
BENCHMARK(BM_StarFlightBuilt)->Arg(9);
BENCHMARK(BM_StarFlightPooled)->Arg(9);
BENCHMARK(BM_FailEffectBuilt)->Arg(1);
BENCHMARK(BM_FailEffectPooled)->Arg(1);

} // namespace

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
