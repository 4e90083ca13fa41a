// Heap allocations in a steady played frame of the largest level, headless: with the heap at
// rest, and with a press held on it. Counts, it does not fail.
#include "PlayedLevel.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_allocations{0};

} // namespace

// The replacements below pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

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
