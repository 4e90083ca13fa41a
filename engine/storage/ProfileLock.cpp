#include "engine/storage/ProfileLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

ProfileLock::ProfileLock(const std::filesystem::path& profile) : path_(profile.string() + ".lock") {
    // No blocking open: a named pipe in the lock's place must not hold the game.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        problem_ = std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem_ = "not a regular file";
    } else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    } else {
        state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
        if (state_ == State::Unavailable) problem_ = std::strerror(errno);
    }
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    // Closing the file lets the lock go; the file stays, so no copy can race to recreate it.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
