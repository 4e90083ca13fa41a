/*
 * Reads a file through a single descriptor, so the checks on type and size and the read itself all
 * concern the same file even if the path is replaced meanwhile. ReadRegularFile reports its
 * outcome in the status, and Problem turns that into words for a message. Text is filled only when
 * the status is Read; an empty regular file also gives Read, with empty text.
 */
#include "engine/storage/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Closes the descriptor on every return path of the reader; a failed open leaves a negative value,
// which is skipped.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::string FileText::Problem() const {
    switch (status) {
    case Status::Read:
        return {};
    case Status::Missing:
        return "does not exist";
    case Status::NotRegular:
        return "is not a regular file";
    case Status::TooLarge:
        return "is too large";
    case Status::Unreadable:
        return "cannot be read";
    }
    return {};
}

FileText ReadRegularFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    FileText file;
    // Opening without blocking: a named pipe with no writer would otherwise hold the game.
    Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) {
        file.status = errno == ENOENT ? FileText::Status::Missing : FileText::Status::Unreadable;
        return file;
    }
    struct stat info {};
    if (::fstat(d.fd, &info) != 0) {
        file.status = FileText::Status::Unreadable;
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.status = FileText::Status::NotRegular;
        return file;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        file.status = FileText::Status::TooLarge;
        return file;
    }
    // The size is read again as the bytes come: a file that grows meanwhile stays bounded.
    char buffer[1 << 14];
    // A read may return fewer bytes than asked, so only zero means the end. The limit is
    // inclusive: with maxBytes 65536, four full 16384-byte reads are kept, and one further byte
    // gives TooLarge.
    for (;;) {
        ssize_t n = ::read(d.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.status = FileText::Status::Unreadable;
            file.text.clear();
            return file;
        }
        if (n == 0) break;
        if (file.text.size() + static_cast<std::size_t>(n) > maxBytes) {
            file.status = FileText::Status::TooLarge;
            file.text.clear();
            return file;
        }
        file.text.append(buffer, static_cast<std::size_t>(n));
    }
    file.status = FileText::Status::Read;
    return file;
}

} // namespace engine
