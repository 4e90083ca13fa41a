// Heap allocations in a steady played frame of the largest level, headless: with the heap at
// rest, and with a press held on it. Counts, it does not fail.
#include "AllocationCounter.h"
#include "PlayedLevel.h"

#include <benchmark/benchmark.h>

namespace {

bench::PlayedLevel& SettledLevel() {
    static bench::PlayedLevel* level = [] {
        auto* l = new bench::PlayedLevel; // kept for the whole run
        l->Play();
        l->Settle();
        return l;
    }();
    return *level;
}

void CountFrames(benchmark::State& state, bench::PlayedLevel& level) {
    long long before = g_allocations.load();
    for (auto _ : state)
        level.host.Step();
    state.counters["allocsPerFrame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

void BM_SteadyFrame(benchmark::State& state) {
    bench::PlayedLevel& level = SettledLevel();
    level.host.RunFrames(60);
    CountFrames(state, level);
}
BENCHMARK(BM_SteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// A finger resting on the heap: the held press runs the picking casts every frame.
void BM_HeldFrame(benchmark::State& state) {
    bench::PlayedLevel& level = SettledLevel();
    level.host.QueuePointerDown({540, 1100});
    level.host.RunFrames(30);
    CountFrames(state, level);
    level.host.QueuePointerUp();
    level.host.RunFrames(1);
}
BENCHMARK(BM_HeldFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
