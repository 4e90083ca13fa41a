#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One event of an analytics file.
struct AnalyticsLine {
    std::string time;
    std::string run;
    std::string event;
    std::string key;
    std::variant<std::string, int64_t> value;
};

struct AnalyticsFileContent {
    std::vector<AnalyticsLine> lines;
    // Lines that are not a whole event: a run killed mid-write leaves at most its last one torn.
    int skipped = 0;
    bool opened = false;
    // Why it was not opened ("is not a regular file", "is too large (over 64 MB)").
    std::string problem;
};

// Many times what the game writes before it starts a new file.
constexpr std::uintmax_t kMaxAnalyticsFileBytes = 64u << 20;

// Reads an analytics file written by AnalyticsFileSink, skipping what is not a whole event. Only a
// regular file up to kMaxAnalyticsFileBytes is read.
AnalyticsFileContent ReadAnalyticsFile(const std::filesystem::path& path);

} // namespace engine
