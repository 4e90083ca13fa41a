#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// An append-only file of JSON lines, written in batches: lines wait in memory and reach the
// file together at most kFlushInterval after the first of them (checked by Tick each frame), or
// at once on Flush. A file that would pass its size limit is renamed to its ".old" name first
// (one old file is kept). When the file cannot be written the lines are dropped and one warning
// is logged; the caller never sees a failure.
class JsonLinesFile {
public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds kFlushInterval{250};
    static constexpr std::uintmax_t kDefaultSizeLimit = 4u << 20;

    // `clock` replaces the steady clock, for tests.
    explicit JsonLinesFile(std::filesystem::path path, std::uintmax_t sizeLimit = kDefaultSizeLimit,
                           SteadyClock clock = {});
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // `line` is one JSON value without its line break.
    void Append(const std::string& line);
    void Tick();
    void Flush();

    const std::filesystem::path& path() const { return path_; }
    // "analytics.jsonl" keeps its previous generation in "analytics.old.jsonl".
    static std::filesystem::path OldPath(const std::filesystem::path& path);

private:
    std::chrono::steady_clock::time_point Now() const;
    void RotateIfFull();
    bool Write();

    std::filesystem::path path_;
    std::uintmax_t sizeLimit_;
    SteadyClock clock_;
    std::string pending_;
    std::optional<std::chrono::steady_clock::time_point> firstPending_;
    bool checkedEnd_ = false;
    bool warned_ = false;
};

// A new identifier for this run of the program, so lines of one run can be told from another's.
std::string NewRunId();

// Wall-clock time now in UTC, "2026-05-01T09:30:12.345Z".
std::string UtcTimestamp();

} // namespace engine
