/*
 * Collects lines in memory and appends each batch with one open, write and close. Append starts
 * the wait, Tick ends it once the interval has passed, and Flush or the destructor ends it early;
 * all of them reach the disk through Write, which rotates the file before opening it. Since no
 * descriptor is kept between batches, each batch goes to whatever file then has the path. Two
 * helpers make run ids and timestamps.
 */
#include "engine/services/JsonLinesFile.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

JsonLinesFile::JsonLinesFile(fs::path path, std::uintmax_t sizeLimit, SteadyClock clock)
    : path_(std::move(path)), sizeLimit_(sizeLimit), clock_(std::move(clock)) {}

JsonLinesFile::~JsonLinesFile() {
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
    // The wait counts from the oldest pending line, so a steady stream of lines cannot keep
    // putting the flush off.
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
    // Cleared after a failed write too, so an unwritable file cannot make the buffer grow without
    // end.
    pending_.clear();
    firstPending_.reset();
}

void JsonLinesFile::RotateIfFull() {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(path_, ec);
    // An empty file is not rotated, so a batch larger than the limit is still written whole. With
    // a limit of 1000, 900 bytes on file and 150 pending make 1050 and rotate; 100 pending would
    // still fit.
    if (ec || size == 0 || size + pending_.size() <= sizeLimit_) return;
    fs::rename(path_, OldPath(path_), ec);
    if (ec) Log::Warning("cannot rotate " + path_.string() + ": " + ec.message());
}

// Only a plain file is written, opened without blocking: a named pipe in its place would hold
// the game until something read it. A run killed in the middle of a write leaves a part of a
// line; the next line must not be glued onto it.
bool JsonLinesFile::Write() {
    RotateIfFull();
    // Read access is needed for the pread of the last byte below.
    int fd = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string text;
    if (ok && !checkedEnd_ && info.st_size > 0) {
        char last = '\n';
        ok = ::pread(fd, &last, 1, info.st_size - 1) == 1;
        if (last != '\n') text += '\n';
    }
    text += pending_;
    // A write may take only part of the text, so the loop goes on from the bytes already done; an
    // interrupted call is repeated.
    for (std::size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (ok) checkedEnd_ = true;
    return ok;
}

std::string NewRunId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id(16, '0');
    for (char& c : id)
        c = "0123456789abcdef"[digit(device)];
    return id;
}

std::string UtcTimestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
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
