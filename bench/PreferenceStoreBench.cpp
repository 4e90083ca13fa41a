#include "engine/storage/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <unordered_map>
#include <variant>

using engine::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

// A profile file in a folder of its own, gone when the benchmark ends.
class ScratchProfile {
public:
    ScratchProfile() {
        std::string pattern = (fs::temp_directory_path() / "heaphunt-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~ScratchProfile() {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    fs::path path() const { return dir_ / "profile.db"; }

private:
    fs::path dir_;
};

constexpr auto kFrame = std::chrono::microseconds(16667);

// One frame's profile traffic: two floats, an int and a string. `commitEach` is the baseline
// that commits every write in its own transaction.
void WriteFrame(SqlitePreferenceStore& store, int frame, bool commitEach) {
    auto commit = [&store, commitEach] {
        if (commitEach) store.Flush();
    };
    store.SetFloat("levelTime", static_cast<float>(frame) * 0.0166f);
    commit();
    store.SetFloat("musicVolume", static_cast<float>(frame % 100) / 100);
    commit();
    store.SetInt("starCount", frame);
    commit();
    store.SetString("lastPlayStamp", "2024-03-05-14:15:" + std::to_string(frame % 60));
    commit();
}

// The store as the game runs it: writes batched, committed by Tick every 250 ms of frames.
void BM_BatchedFourWritesPerFrame(benchmark::State& state) {
    ScratchProfile scratch;
    std::chrono::steady_clock::time_point now{};
    SqlitePreferenceStore store(scratch.path(), [&now] { return now; });
    int frame = 0;
    for (auto _ : state) {
        WriteFrame(store, frame++, false);
        store.Tick();
        now += kFrame;
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_BatchedFourWritesPerFrame);

void BM_CommitPerWrite(benchmark::State& state) {
    ScratchProfile scratch;
    SqlitePreferenceStore store(scratch.path());
    int frame = 0;
    for (auto _ : state)
        WriteFrame(store, frame++, true);
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CommitPerWrite);

// The floor: the same four writes into a plain in-memory map that is never stored.
void BM_InMemoryMapFourWritesPerFrame(benchmark::State& state) {
    std::unordered_map<std::string, std::variant<int, float, std::string>> values;
    int frame = 0;
    for (auto _ : state) {
        values["levelTime"] = static_cast<float>(frame) * 0.0166f;
        values["musicVolume"] = static_cast<float>(frame % 100) / 100;
        values["starCount"] = frame;
        values["lastPlayStamp"] = "2024-03-05-14:15:" + std::to_string(frame % 60);
        ++frame;
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_InMemoryMapFourWritesPerFrame);

} // namespace

BENCHMARK_MAIN();
