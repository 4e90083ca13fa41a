// The rendered frame of the largest level at 1080 x 1920: the game's own play field with every
// model of that level settled on it, drawn by the window's renderer, at rest and while a model
// moves, against a frame that only clears and presents. Needs a display (scripts/run-bench starts a virtual
// one when there is none).
#include "BenchWindow.h"
#include "app/GameStartup.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Window.h"
#include "play/Qel_GameTra.h"
#include "profile/UserData.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sstream>

using namespace engine;

namespace {

Window* TheWindow() {
    return BenchWindow(1080, 1920);
}

int Models(const LevelData& d) {
    int n = 0;
    for (const std::string* list : {&d.modelNums, &d.targetNums}) {
        std::stringstream ss(*list);
        for (std::string part; std::getline(ss, part, '/');)
            n += std::atoi(part.c_str());
    }
    return n;
}

// The game at the start of the level with the most models, its heap settled for four seconds.
struct LargestLevel {
    GameHost host;
    int level = 0;
    int models = 0;

    LargestLevel() {
        PreferenceStore::SetInstance(std::make_unique<MemoryPreferenceStore>());
        WallClock::Fix(*DateTime::ParseStamp("2026-01-01-10:00:00"));
        Random::Seed(3);
        if (!GameStartup(host)) return;
        host.Step();
        for (const LevelData& d : UI_Config::levelConfig.levels) {
            if (Models(d) > models) {
                models = Models(d);
                level = d.level;
            }
        }
        UserData::SetRecentLevel(level);
        if (const auto* start = Automation::FindCommand("startlevel")) (*start)(host, {});
        host.RunFrames(240);
    }
};

void Report(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ClearAndPresent(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    Scene empty;
    SceneRenderer renderer;
    for (auto _ : state) {
        renderer.Render(empty);
        w->Swap();
    }
    Report(state);
}

void BM_LargestLevelFrame(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    static LargestLevel game;
    if (!game.level) return state.SkipWithError("the game's main scene did not load");
    SceneRenderer renderer;
    for (auto _ : state) {
        renderer.Render(game.host.scene());
        w->Swap();
    }
    Report(state);
    state.counters["level"] = game.level;
    state.counters["models"] = game.models;
    state.counters["triangles"] = renderer.world().lastTriangleCount();
    state.counters["draws"] = renderer.world().lastDrawCalls() + renderer.canvas().lastDrawCalls();
}

// The same frame while the heap moves: one model is nudged up and back each frame, so the 3D
// view and its shadow map are drawn anew every time, as while a pick shakes the heap.
void BM_LargestLevelFrameMoving(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    static LargestLevel game;
    if (!game.level || Qel_GameTra::instance->m_Model_Tra->children().empty())
        return state.SkipWithError("the game's main scene did not load");
    GameObject* model = Qel_GameTra::instance->m_Model_Tra->children().front().get();
    Vec3 rest = model->position();
    SceneRenderer renderer;
    bool up = false;
    for (auto _ : state) {
        up = !up;
        model->SetPosition(rest + Vec3{0, up ? 0.01f : 0.0f, 0});
        renderer.Render(game.host.scene());
        w->Swap();
    }
    model->SetPosition(rest);
    Report(state);
    state.counters["triangles"] = renderer.world().lastTriangleCount();
}

BENCHMARK(BM_ClearAndPresent)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLevelFrame)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLevelFrameMoving)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // glibc handing freed memory back between frames costs the software renderer dearly.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
