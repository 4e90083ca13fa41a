// The largest level drawn in the window at 1080 x 1920, its own 176 models (0) or its record
// scaled: the gathering of the 3D scene for the renderer that starts every drawn frame, and the
// frames of a fresh heap falling, each played and drawn. Needs a display (scripts/run-bench
// starts a virtual one when there is none).
#include "BenchWindow.h"
#include "PlayedLevel.h"
#include "engine/device/Device.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <malloc.h>
#include <vector>

using namespace engine;

namespace {

Window* TheWindow() {
    return BenchWindow(1080, 1920);
}

void BM_SceneCollection(benchmark::State& state) {
    if (!TheWindow()) return state.SkipWithError("no window");
    bench::PlayedLevel level(3, static_cast<int>(state.range(0)));
    level.Play();
    level.Settle();
    SceneRenderer renderer;
    for (auto _ : state)
        renderer.Collect(level.host.scene());
    state.counters["models"] = static_cast<double>(level.Models().size());
}
BENCHMARK(BM_SceneCollection)->Arg(0)->Arg(800)->Unit(benchmark::kMicrosecond);

// From the build until the heap sleeps: the wall time of its frames, the longest, the 90th
// percentile and the median.
void BM_DropFrameDrawn(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    bench::PlayedLevel level(3, static_cast<int>(state.range(0)));
    SceneRenderer renderer;
    std::vector<double> frames;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        level.Build();
        for (int frame = 0; frame < 8 * 60 && !level.Asleep(); ++frame) {
            auto t0 = Clock::now();
            level.host.Step();
            renderer.Render(level.host.scene());
            w->Swap();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    if (frames.empty()) return state.SkipWithError("the heap did not fall");
    std::sort(frames.begin(), frames.end());
    state.counters["worstFrameMs"] = frames.back();
    state.counters["p90FrameMs"] = frames[frames.size() * 9 / 10];
    state.counters["medianFrameMs"] = frames[frames.size() / 2];
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["models"] = static_cast<double>(level.Models().size());
}
// Once: each run keeps every frame of its fall for the percentiles.
BENCHMARK(BM_DropFrameDrawn)
    ->Arg(0)
    ->Arg(800)
    ->Arg(1000)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // glibc handing freed memory back between frames costs the software renderer dearly.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
