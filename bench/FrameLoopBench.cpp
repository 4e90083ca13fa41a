#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

class EmptyUpdate : public Component {
protected:
    void Update() override {}
};

// One frame of a scene whose objects all carry a behaviour with nothing to do: the loop's own
// cost per object.
void BM_FrameLoopTick(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    FrameLoop loop(scene);
    for (int i = 0; i < state.range(0); ++i)
        scene.CreateObject("Object" + std::to_string(i))->AddComponent<EmptyUpdate>();
    loop.Tick(1.0f / 60); // Start runs once, outside the measured frames
    for (auto _ : state)
        loop.Tick(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameLoopTick)->Arg(300);

} // namespace

BENCHMARK_MAIN();
