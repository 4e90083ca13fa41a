// The automation script parser and driver on any text, run against an empty game. Every line is
// split; the first few are run, unless they would run more than a couple of frames: the
// driver's work is the same for every frame and every further line, and skipping long runs
// keeps the harness at many thousand inputs a second.
#include "engine/automation/GameHost.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

constexpr double kMostSeconds = 0.034;
constexpr double kMostFrames = 2;
constexpr int kMostLinesRun = 8;

// Whether the line would run more than a couple of frames.
bool RunsLong(const engine::ScriptDriver::Words& words) {
    auto above = [&](size_t index, double most) {
        return words.size() > index && std::strtod(words[index].c_str(), nullptr) > most;
    };
    const std::string& command = words[0];
    if (command == "frames") return above(1, kMostFrames);
    if (command == "wait") return above(1, kMostSeconds);
    if (command == "until" || command == "while") return above(4, kMostSeconds);
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::GameHost* host = [] {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        return new engine::GameHost();
    }();
    std::ostringstream out, err;
    engine::ScriptDriver driver(*host, out, err);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        auto words = engine::ScriptDriver::Split(line, error);
        if (!words || words->empty() || number > kMostLinesRun || RunsLong(*words)) continue;
        if (driver.RunLine(line, number) == engine::ScriptDriver::Outcome::Quit) break;
    }
    // The host serves every input: hand it back in the foreground with no input left queued.
    host->SetPaused(false);
    host->RunFrames(1);
    return 0;
}
