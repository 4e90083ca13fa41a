/*
 * Takes the lock beside a profile's path several times within one process and checks the state
 * each attempt reports: held, busy while another object has it, or unavailable when there is no
 * usable lock file. A lock lasts as long as its object, so the first sits behind a pointer that
 * can be reset midway.
 */
#include "engine/storage/ProfileLock.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::ProfileLock;
namespace fs = std::filesystem;

TEST(ProfileLockTest, OneHolderAtATimeAndNoneWithoutAFolder) {
    fs::path dir = fs::temp_directory_path() / ("heaphunt-lock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        auto first = std::make_unique<ProfileLock>(dir / "profile.db");
        EXPECT_EQ(first->state(), ProfileLock::State::Held);
        EXPECT_EQ(ProfileLock(dir / "profile.db").state(), ProfileLock::State::Busy);
        EXPECT_EQ(ProfileLock(dir / "other.db").state(), ProfileLock::State::Held);
        first.reset();
        EXPECT_EQ(ProfileLock(dir / "profile.db").state(), ProfileLock::State::Held);
    }
    EXPECT_EQ(ProfileLock(dir / "missing" / "profile.db").state(), ProfileLock::State::Unavailable);
    // Anything but a plain file in the lock's place holds no lock, so no copy may take it as one.
    fs::create_directories(dir / "folder.db.lock");
    // Opening a FIFO can wait for a peer, so the constructor must also manage to return here.
    ASSERT_EQ(mkfifo((dir / "pipe.db.lock").c_str(), 0600), 0);
    for (const char* profile : {"folder.db", "pipe.db"}) {
        ProfileLock lock(dir / profile);
        EXPECT_EQ(lock.state(), ProfileLock::State::Unavailable) << profile;
        EXPECT_EQ(lock.path(), (dir / profile).string() + ".lock");
        EXPECT_FALSE(lock.problem().empty());
    }
    fs::remove_all(dir);
}
