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
};

// Reads an analytics file written by AnalyticsFileSink, skipping what is not a whole event.
AnalyticsFileContent ReadAnalyticsFile(const std::filesystem::path& path);

} // namespace engine
