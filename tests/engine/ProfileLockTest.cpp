/*
 * Checks that a profile lock has one holder at a time, is freed on destruction, and reports a
 * missing folder apart from a busy lock.
 */
#include "engine/storage/ProfileLock.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using engine::ProfileLock;
namespace fs = std::filesystem;

TEST(ProfileLockTest, OneHolderAtATimeAndNoneWithoutAFolder) {
    fs::path dir = fs::temp_directory_path() / ("heaphunt-lock-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // Held through a pointer so reset() can release it mid-test; the unnamed locks below end
        // with their own statement.
        auto first = std::make_unique<ProfileLock>(dir / "profile.db");
        EXPECT_EQ(first->state(), ProfileLock::State::Held);
        EXPECT_EQ(ProfileLock(dir / "profile.db").state(), ProfileLock::State::Busy);
        EXPECT_EQ(ProfileLock(dir / "other.db").state(), ProfileLock::State::Held);
        first.reset();
        EXPECT_EQ(ProfileLock(dir / "profile.db").state(), ProfileLock::State::Held);
    }
    EXPECT_EQ(ProfileLock(dir / "missing" / "profile.db").state(), ProfileLock::State::Unavailable);
    fs::remove_all(dir);
}
