#pragma once

#include <filesystem>
#include <string>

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

    // Busy: another process holds it. Unavailable: the lock file cannot be made or is no plain
    // file (no folder, no permission, a folder in its place); the game does not start then.
    State state() const { return state_; }
    const std::string& path() const { return path_; }
    // Why the lock is unavailable ("Is a directory", ...).
    const std::string& problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace engine
