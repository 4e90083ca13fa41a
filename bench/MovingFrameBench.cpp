// The frame a player sees while the heap moves, in a real window: the largest level (or its
// record scaled to 800 models) played by picks, each frame stepped and drawn by the window's
// renderer and presented. Only frames that drew the 3D view anew count. Figures: the median
// and 90th percentile frame, and where the time goes (game and physics, collecting the scene,
// shadow map, lit pass, copy to the window, canvas, present), against a frame that only clears
// and presents in the same window. The window is 918 x 1632 (the default on a 1080 x 1920
// display) unless `--window WxH` asks for another. Also counts the heap allocations of drawing
// those frames. Needs a display.
#include "AllocationCounter.h"
#include "BenchWindow.h"
#include "PlayedLevel.h"
#include "engine/device/Device.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <epoxy/gl.h>
#include <malloc.h>
#include <new>
#include <vector>

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

WindowSize g_size{918, 1632};
constexpr int kPicks = 10;
constexpr int kFramesAfterPick = 8; // the picked model flies and the heap settles around it
constexpr int kSharePicks = 4;

Window* TheWindow() {
    return BenchWindow(g_size.width, g_size.height);
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    auto i = static_cast<size_t>(std::max(0.0, std::ceil(p * static_cast<double>(v.size())) - 1));
    return v[std::min(i, v.size() - 1)];
}

// Draws and presents each frame of the host at its end, and times the frames that moved.
struct FrameProbe {
    Window& window;
    SceneRenderer renderer;
    bool drawing = false;
    bool haveLast = false;
    Clock::time_point lastEnd;
    std::vector<double> frames; // seconds, from the end of one presented frame to the next
    double stepSeconds = 0, swapSeconds = 0;
    long long drawAllocations = 0; // while drawing the counted frames
    long long triangles = 0;       // drawn in the counted frames

    explicit FrameProbe(Window& w) : window(w) {}

    void Begin(bool passes) {
        drawing = true;
        haveLast = false;
        frames.clear();
        stepSeconds = swapSeconds = 0;
        drawAllocations = 0;
        triangles = 0;
        frames.reserve(1024);
        renderer.passClock().SetEnabled(passes);
        renderer.passClock().Reset();
    }
    void Stop() {
        drawing = false;
        renderer.passClock().SetEnabled(false);
    }

    void EndFrame(Scene& scene) {
        if (!drawing) return;
        Clock::time_point stepped = Clock::now();
        long long allocations = g_allocations.load();
        renderer.Render(scene);
        allocations = g_allocations.load() - allocations;
        Clock::time_point drawn = Clock::now();
        window.Swap();
        if (renderer.passClock().enabled()) glFinish();
        Clock::time_point end = Clock::now();
        if (haveLast && renderer.worldRedrawn()) {
            frames.push_back(Seconds(end - lastEnd));
            stepSeconds += Seconds(stepped - lastEnd);
            swapSeconds += Seconds(end - drawn);
            drawAllocations += allocations;
            triangles += renderer.world().lastTriangleCount();
        }
        haveLast = true;
        lastEnd = end;
    }
};

std::unique_ptr<bench::PlayedLevel> g_level;
std::unique_ptr<FrameProbe> g_probe;

// A fresh game on the largest level with `models` models, its heap asleep, drawn by the probe.
bool StartLevel(int models) {
    Window* w = TheWindow();
    if (!w) return false;
    if (!g_probe) g_probe = std::make_unique<FrameProbe>(*w);
    g_probe->Stop();
    g_level.reset();
    g_level = std::make_unique<bench::PlayedLevel>(5, models);
    if (!g_level->ok) return false;
    g_level->host.AddFrameEndHook([] { g_probe->EndFrame(g_level->host.scene()); });
    g_level->Play();
    g_level->Settle();
    return true;
}

void Picks(int count) {
    const auto* pick = Automation::FindCommand("pick");
    for (int i = 0; i < count && pick; ++i) {
        (*pick)(g_level->host, {});
        g_level->host.RunFrames(kFramesAfterPick);
    }
}

void BM_ClearAndPresentAt(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    Scene empty;
    SceneRenderer renderer;
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 50; ++i) { // warm
            renderer.Render(empty);
            w->Swap();
        }
        for (int i = 0; i < 300; ++i) {
            auto t0 = Clock::now();
            renderer.Render(empty);
            w->Swap();
            frames.push_back(Seconds(Clock::now() - t0));
        }
        state.SetIterationTime(Percentile(frames, 0.5));
    }
    state.counters["p90Ms"] = Percentile(frames, 0.9) * 1000;
    state.counters["width"] = w->drawableWidth();
    state.counters["height"] = w->drawableHeight();
}
BENCHMARK(BM_ClearAndPresentAt)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MovingFrame(benchmark::State& state) {
    if (!StartLevel(static_cast<int>(state.range(0)))) return state.SkipWithError("the game did not start");
    FrameProbe& probe = *g_probe;
    std::vector<double> frames;
    for (auto _ : state) {
        probe.Begin(false);
        Picks(kPicks);
        probe.Stop();
        frames = probe.frames;
        state.SetIterationTime(Percentile(frames, 0.5));
    }
    double p90 = Percentile(frames, 0.9);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["medianMs"] = Percentile(frames, 0.5) * 1000;
    state.counters["p90Ms"] = p90 * 1000;
    state.counters["fpsAtP90"] = p90 > 0 ? 1 / p90 : 0;
    state.counters["trianglesPerFrame"] =
        frames.empty() ? 0 : static_cast<double>(probe.triangles) / static_cast<double>(frames.size());
    state.counters["drawAllocsPerFrame"] =
        frames.empty() ? 0 : static_cast<double>(probe.drawAllocations) / static_cast<double>(frames.size());

    // The shares, from frames whose passes each wait for the GPU.
    probe.Begin(true);
    Picks(kSharePicks);
    probe.Stop();
    const auto& pass = probe.renderer.passClock().seconds();
    double total = probe.stepSeconds + probe.swapSeconds;
    for (double s : pass)
        total += s;
    auto share = [&](double s) { return total > 0 ? 100 * s / total : 0; };
    state.counters["gamePct"] = share(probe.stepSeconds);
    state.counters["collectPct"] = share(pass[PassClock::Collect]);
    state.counters["shadowPct"] = share(pass[PassClock::Shadow]);
    state.counters["litPct"] = share(pass[PassClock::Lit]);
    state.counters["copyPct"] = share(pass[PassClock::Present]);
    state.counters["canvasPct"] = share(pass[PassClock::Canvas]);
    state.counters["presentPct"] = share(probe.swapSeconds);
    state.counters["models"] = static_cast<double>(state.range(0));
    state.counters["onField"] = static_cast<double>(g_level->Models().size());
    state.counters["triangles"] = probe.renderer.world().lastTriangleCount();
}
BENCHMARK(BM_MovingFrame)->Arg(176)->Arg(800)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // glibc handing freed memory back between frames costs the software renderer dearly.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--window") != 0) continue;
        int w = 0, h = 0;
        if (std::sscanf(argv[i + 1], "%dx%d", &w, &h) != 2 || w < 180 || h < 320) {
            std::fprintf(stderr, "MovingFrameBench: --window takes WxH\n");
            return 2;
        }
        g_size = {w, h};
        std::memmove(argv + i, argv + i + 2, sizeof(char*) * static_cast<size_t>(argc - i - 1));
        argc -= 2;
        break;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_probe.reset();
    g_level.reset();
    return 0;
}
