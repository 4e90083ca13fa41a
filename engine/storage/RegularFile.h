#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// A whole file read only when it is a plain file of a bounded size: a pipe, a device or a folder
// in its place is refused at once, never waited on, and a file that is too large is never read
// in full.
struct FileText {
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;

    bool ok() const { return status == Status::Read; }
    // Why nothing was read, for a log line or an error ("is not a regular file", ...).
    std::string Problem() const;
};

FileText ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

} // namespace engine
