/*
 * Gathers lines in memory and appends them to a file as one batch. Append starts a timer, Tick
 * flushes when it has run out, and Flush rotates a full file, mends a torn end and writes. The
 * pending text and its timer are set and cleared together, and nothing here locks, so callers must
 * not use one object from several threads at once.
 */
#include "engine/services/JsonLinesFile.h"

#include "engine/log/Log.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace engine {

JsonLinesFile::JsonLinesFile(fs::path path, std::uintmax_t sizeLimit, SteadyClock clock)
    : path_(std::move(path)), sizeLimit_(sizeLimit), clock_(std::move(clock)) {}

JsonLinesFile::~JsonLinesFile() {
    // Writes what is still waiting, so a normal shutdown loses no batch.
    Flush();
}

std::chrono::steady_clock::time_point JsonLinesFile::Now() const {
    return clock_ ? clock_() : std::chrono::steady_clock::now();
}

fs::path JsonLinesFile::OldPath(const fs::path& path) {
    fs::path old = path;
    old.replace_filename(path.stem().string() + ".old" + path.extension().string());
    return old;
}

void JsonLinesFile::Append(const std::string& line) {
    // The first line of a batch sets the timer and later ones leave it: lines at 0 and 200 ms both
    // go out at the first Tick from 250 ms on.
    if (!firstPending_) firstPending_ = Now();
    pending_ += line;
    pending_ += '\n';
}

void JsonLinesFile::Tick() {
    if (firstPending_ && Now() - *firstPending_ >= kFlushInterval) Flush();
}

void JsonLinesFile::Flush() {
    if (pending_.empty()) return;
    if (!Write() && !warned_) {
        warned_ = true;
        Log::Warning("cannot write " + path_.string() + "; its events are dropped");
    }
    // Cleared after a failed write too, so an unwritable path cannot make the memory grow without
    // end.
    pending_.clear();
    firstPending_.reset();
}

void JsonLinesFile::RotateIfFull() {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_, ec);
    // An error here usually means that there is no file yet. An empty file is not rotated even for
    // an oversized batch. With the default limit of 4194304 bytes, 4194000 on disk plus 400
    // pending makes 4194400 and rotates.
    if (ec || size == 0 || size + pending_.size() <= sizeLimit_) return;
    fs::rename(path_, OldPath(path_), ec);
    // After a failed rename the batch still goes to the current file, which then grows past the
    // limit.
    if (ec) Log::Warning("cannot rotate " + path_.string() + ": " + ec.message());
}

// A run killed in the middle of a write leaves a part of a line; the next line must not be glued
// onto it.
bool JsonLinesFile::EndsInsideALine() const {
    std::ifstream in(path_, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

bool JsonLinesFile::Write() {
    RotateIfFull();
    // Must follow the rotation, so that it looks at the file about to be appended to, and precede
    // the write.
    bool breakFirst = !checkedEnd_ && EndsInsideALine();
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    if (!out) return false;
    // Set once the file has opened, so a failed open leaves the check for the next attempt.
    checkedEnd_ = true;
    if (breakFirst) out << '\n';
    out << pending_;
    out.flush();
    return static_cast<bool>(out);
}

std::string NewRunId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id(16, '0');
    // Sixteen hexadecimal digits of four bits each give a 64-bit identifier.
    for (char& c : id)
        c = "0123456789abcdef"[digit(device)];
    return id;
}

std::string UtcTimestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Uses the same instant as the seconds, so the two parts agree: 1500 ms after the epoch gives
    // second 1 and 500 ms.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

} // namespace engine
