// Heap allocations in the played frames of the largest level (and of its record scaled to 800
// models): with the heap at rest, with a press held on it, and in each phase of play while
// models move (the fall of a fresh heap, picks, the flights into the goal boxes), headless and
// in the window. Counts, it does not fail.
#include "AllocationCounter.h"
#include "PlayedLevel.h"
#include "engine/device/Device.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Window.h"
#include "play/PlayAutomation.h"

#include <benchmark/benchmark.h>

namespace {

void CountFrames(benchmark::State& state, bench::PlayedLevel& level) {
    long long before = g_allocations.load();
    for (auto _ : state)
        level.host.Step();
    state.counters["allocsPerFrame"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// Each benchmark plays a level of its own: one game at a time, as the program has it.
void BM_SteadyFrame(benchmark::State& state) {
    bench::PlayedLevel level;
    level.Play();
    level.Settle();
    level.host.RunFrames(60);
    CountFrames(state, level);
}
BENCHMARK(BM_SteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// A finger resting on the heap: the held press runs the picking casts every frame.
void BM_HeldFrame(benchmark::State& state) {
    bench::PlayedLevel level;
    level.Play();
    level.Settle();
    level.host.QueuePointerDown({540, 1100});
    level.host.RunFrames(30);
    CountFrames(state, level);
}
BENCHMARK(BM_HeldFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Frames of one phase and what they allocated.
struct Phase {
    long long allocations = 0, frames = 0;
    double PerFrame() const {
        return frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    }
};

void CountedFrame(bench::PlayedLevel& level, Phase& into) {
    long long before = g_allocations.load();
    level.host.Step();
    into.allocations += g_allocations.load() - before;
    ++into.frames;
}

// The window and its renderer drawing every frame of `level`, when the benchmark's second
// argument asks for them.
struct Drawn {
    Drawn(benchmark::State& state, bench::PlayedLevel& level) {
        if (state.range(1) == 0) return;
        static std::unique_ptr<engine::Window> window = [] {
            engine::Window::Options o;
            o.vsync = false;
            auto opened = engine::Window::Open(o);
            if (opened) engine::Device::SetScreenSize(opened->drawableWidth(), opened->drawableHeight());
            return opened;
        }();
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        renderer = std::make_unique<engine::SceneRenderer>();
        level.host.AddFrameEndHook([this, &level, w = window.get()] {
            if (!renderer) return;
            renderer->Render(level.host.scene());
            w->Swap();
        });
    }
    std::unique_ptr<engine::SceneRenderer> renderer;
    bool skipped(const benchmark::State& state) const { return state.range(1) != 0 && !renderer; }
};

// A fresh heap falling: every frame from the one after its build (which makes the new models'
// bodies) until it sleeps.
void BM_DropFrames(benchmark::State& state) {
    bench::PlayedLevel level(5, static_cast<int>(state.range(0)));
    Drawn drawn(state, level);
    if (drawn.skipped(state)) return;
    Phase drop;
    for (auto _ : state) {
        level.Build();
        level.host.Step();
        for (int frame = 0; frame < 6 * 60 && !level.Asleep(); ++frame)
            CountedFrame(level, drop);
    }
    state.counters["allocsPerFrame"] = drop.PerFrame();
    state.counters["frames"] = static_cast<double>(drop.frames);
}

// Picks of wanted models on the settled heap, as the pick command makes them: the press frame,
// two frames held (the finger in the heap, models woken), the release frame (the model leaves
// for its box), then half a second of its flight and the heap settling again.
void BM_PickFrames(benchmark::State& state) {
    bench::PlayedLevel level(5, static_cast<int>(state.range(0)));
    Drawn drawn(state, level);
    if (drawn.skipped(state)) return;
    level.Play();
    level.Settle();
    Phase press, held, release, flight;
    int picks = 0;
    for (auto _ : state) {
        for (int i = 0; i < 12; ++i) {
            std::optional<engine::Vec2> point = FindPickPoint(level.host);
            if (!point) break;
            level.host.QueuePointerDown(*point);
            CountedFrame(level, press);
            CountedFrame(level, held);
            CountedFrame(level, held);
            level.host.QueuePointerUp();
            CountedFrame(level, release);
            for (int frame = 0; frame < 30; ++frame)
                CountedFrame(level, flight);
            ++picks;
        }
    }
    state.counters["heldPerFrame"] = held.PerFrame();
    state.counters["flightPerFrame"] = flight.PerFrame();
    state.counters["pressAllocs"] = press.PerFrame();
    state.counters["releaseAllocs"] = release.PerFrame();
    state.counters["picks"] = picks;
}

// Once: counts repeat exactly, and the drawn runs are long.
BENCHMARK(BM_DropFrames)
    ->Args({0, 0})
    ->Args({800, 0})
    ->Args({0, 1})
    ->Args({800, 1})
    ->Iterations(1)
    ->Repetitions(1);
BENCHMARK(BM_PickFrames)
    ->Args({0, 0})
    ->Args({800, 0})
    ->Args({0, 1})
    ->Args({800, 1})
    ->Iterations(1)
    ->Repetitions(1);

} // namespace

BENCHMARK_MAIN();
