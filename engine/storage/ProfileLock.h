#pragma once

#include <filesystem>

namespace engine {

// Keeps a second copy of the game off a profile that one copy plays on: an advisory lock on
// "<profile>.lock", held while this object lives and let go by the system however the process
// ends, a kill included.
class ProfileLock {
public:
    enum class State { Held, Busy, Unavailable };

    explicit ProfileLock(const std::filesystem::path& profile);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // Busy: another process holds it. Unavailable: the lock file cannot be made (no folder, no
    // permission), which also means nothing can be written beside the profile.
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace engine
