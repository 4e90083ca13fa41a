// Twenty levels played headless from the home screen by picking every wanted model, as the
// scripts play them, from level 1 (the small heaps) and from level 51 (heaps of up to 176
// models): how many times faster than real time the game runs, by the processor time it took
// (which other work on a loaded machine disturbs least) and by the wall.
#include "PlayedLevel.h"
#include "engine/automation/ScriptDriver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <sstream>

namespace {

std::string TwentyLevels(int first) {
    std::string script = "until panels == [\"UI_Main\", \"UI_Top\"] 5\n";
    for (int level = first; level < first + 20; ++level)
        script += "click UI_Main.m_StartGame_Btn_Obj\n"
                  "wait 1.1\n"
                  "click UI_Main.m_CloseFind_Btn_Obj\n"
                  "until main.isStart == true 0.6\n"
                  "while play.targetsLeft > 0 120 pick\n"
                  "until gameState == \"Result\" 3\n"
                  "expect prefs.recentlevel == " +
                  std::to_string(level + 1) + "\nhome\n";
    return script;
}

void BM_AutoplayTwentyLevels(benchmark::State& state) {
    int first = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0, processorSeconds = 0;
    int failures = 0;
    for (auto _ : state) {
        engine::GameHost host;
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(*engine::DateTime::ParseStamp("2026-01-01-10:00:00"));
        engine::Random::Seed(5);
        UserData::SetRecentLevel(first);
        long long frames = 0;
        host.AddFrameEndHook([&frames] { ++frames; });
        if (!GameStartup(host)) return state.SkipWithError("the game did not start");
        std::ostringstream out, err;
        engine::ScriptDriver driver(host, out, err);
        std::istringstream script(TwentyLevels(first));
        auto start = std::chrono::steady_clock::now();
        std::clock_t processorStart = std::clock();
        failures += driver.Run(script);
        processorSeconds += static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += static_cast<double>(frames) * engine::GameHost::kFrameSeconds;
    }
    state.counters["timesRealTime"] = gameSeconds / processorSeconds;
    state.counters["timesRealTimeByWall"] = gameSeconds / wallSeconds;
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["failed"] = failures;
}
BENCHMARK(BM_AutoplayTwentyLevels)->Arg(1)->Arg(51)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
