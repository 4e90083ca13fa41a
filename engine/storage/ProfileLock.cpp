#include "engine/storage/ProfileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

ProfileLock::ProfileLock(const std::filesystem::path& profile) {
    const std::string file = profile.string() + ".lock";
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Busy : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    // Closing the file lets the lock go; the file stays, so no copy can race to recreate it.
    if (fd_ >= 0) ::close(fd_);
}

} // namespace engine
