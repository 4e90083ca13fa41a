#include "core/GameComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpawnPool.h"
#include "engine/scene/Template.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

struct Setup {
    Setup() {
        const char* root = std::getenv("HEAPHUNT_RESOURCES");
        Resources::SetRoot(root ? root : "resources");
        RegisterGameComponents();
    }
};

const Setup kSetup;

// One frame of short-lived effects made from their template and thrown away at the end of the
// frame, the way the flights and the fail effect do today.
void BuildAndDestroy(benchmark::State& state, const char* path) {
    Time::Reset();
    Scene scene;
    Scene::SetCurrent(&scene);
    FrameLoop loop(scene);
    GameObject* parent = scene.CreateObject("Canvas");
    auto prefab = Template::Load(path);
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            Destroy(Instantiate(prefab, parent));
        loop.Tick(1.0f / 60);
    }
}

// The same effects taken from a pool and given back.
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
    for (auto _ : state) {
        for (auto& o : out)
            o = pools->Spawn(pool->name());
        for (auto* o : out)
            pools->Despawn(o);
        loop.Tick(1.0f / 60);
    }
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
// A gold award flies up to 9 coins; a wrong pick makes one fail effect.
BENCHMARK(BM_StarFlightBuilt)->Arg(9);
BENCHMARK(BM_StarFlightPooled)->Arg(9);
BENCHMARK(BM_FailEffectBuilt)->Arg(1);
BENCHMARK(BM_FailEffectPooled)->Arg(1);

} // namespace

BENCHMARK_MAIN();
