/*
 * Tests the SQLite-backed preference store against real files: value round trips, batched commits,
 * deletions, and recovery from killed processes, damaged files, failing writes and locks. Writes
 * gather in memory and reach the file on Flush, on a Tick once the interval has passed, or when
 * the store is destroyed. The fixture supplies a hand-moved steady clock for those intervals, and
 * tests look at the file through a second store to see what was really committed. Some tests also
 * change process-wide state such as the wall clock, file size limit or environment, and have to
 * restore it.
 */
#include "engine/storage/SqlitePreferenceStore.h"

#include "engine/log/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/time/WallClock.h"

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives each test a private folder, a profile path in it and a captured log. Time stands still
// until a test adds to now.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heaphunt-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir / "profile.db";
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    void TearDown() override {
        Log::SetCapture(false);
        // One test fixes the wall clock, so it is released here even if that test stops early.
        WallClock::UseSystem();
        fs::remove_all(dir);
    }

    // The clock callback reads now on each call, so moving it affects a store that is already
    // open. It also points back at the fixture, so the store must not outlive the test.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        return std::make_unique<SqlitePreferenceStore>(path, [this] { return now; });
    }
    // What another connection sees in the file right now.
    std::map<std::string, PreferenceStore::Value> OnDisk() { return SqlitePreferenceStore(path).All(); }

    fs::path dir;
    fs::path path;
    std::chrono::steady_clock::time_point now{};
};

} // namespace

TEST_F(SqliteStoreTest, SurvivesReopenWithEveryKindOfValue) {
    const std::vector<int> ints{0, -1, INT_MIN, INT_MAX};
    // These are values that a careless conversion would lose: negative zero, infinity, the largest
    // and smallest floats, and NaN, which SQLite turns into NULL when bound as a double.
    const std::vector<float> floats{1.5f,
                                    -0.0f,
                                    std::numeric_limits<float>::infinity(),
                                    std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::quiet_NaN()};
    // The explicit length of 3 keeps the zero byte inside the string. The last string is larger
    // than SQLite's biggest page of 65536 bytes, so it cannot fit in a single page.
    const std::vector<std::string> strings{"", "2024-03-05-14:15:16", "日本語", std::string("a\0b", 3),
                                           std::string(100000, 'x')};
    {
        auto store = OpenStore();
        for (size_t i = 0; i < ints.size(); ++i)
            store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < floats.size(); ++i)
            store->SetFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < strings.size(); ++i)
            store->SetString("s" + std::to_string(i), strings[i]);
        // The length 12 takes in the zero byte and the text after it; without it the key would be
        // just "key".
        store->SetInt(std::string("key\0with nul", 12), 7);
    }
    auto store = OpenStore();
    EXPECT_TRUE(store->persistent());
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = store->GetFloat("f" + std::to_string(i), 42);
        if (std::isnan(floats[i])) {
            // NaN is unequal to itself, so it needs its own test. The other floats are compared by
            // bits because == would accept 0.0 for -0.0.
            EXPECT_TRUE(std::isnan(got));
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(floats[i])) << i;
        }
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(store->GetString("s" + std::to_string(i)), strings[i]);
    EXPECT_EQ(store->GetInt(std::string("key\0with nul", 12)), 7);
    // 4 ints, 6 floats, 5 strings and the key with the zero byte make 16 entries, so no key was
    // dropped or merged with another.
    EXPECT_EQ(store->All().size(), ints.size() + floats.size() + strings.size() + 1);
}

TEST_F(SqliteStoreTest, ReopenedStoreKeepsTypesApart) {
    {
        auto store = OpenStore();
        store->SetInt("int", 1);
        store->SetFloat("float", 1);
        store->SetString("string", "1");
        store->SetInt("retyped", 5);
        // A key holds one value at a time: the string replaces the integer, and reading it as an
        // integer then gives the fallback.
        store->SetString("retyped", "five");
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("int", -1), 1);
    EXPECT_EQ(store->GetFloat("int", -1), -1);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetFloat("float", -1), 1);
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("string", "d"), "1");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetString("retyped"), "five");
    EXPECT_EQ(store->GetInt("retyped", -1), -1);
}

TEST_F(SqliteStoreTest, WritesReachTheFileOneIntervalAfterTheFirstOrOnFlush) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    now += 100ms;
    store->SetInt("b", 2); // joins the batch; does not push it back
    store->Tick();
    EXPECT_TRUE(OnDisk().empty());
    // This brings the clock to one millisecond before the interval, counted from the write of "a".
    // Had "b" restarted the wait, the Tick a millisecond later would still write nothing.
    now += SqlitePreferenceStore::kCommitInterval - 100ms - 1ms;
    store->Tick();
    EXPECT_TRUE(OnDisk().empty());
    now += 1ms;
    store->Tick();
    EXPECT_EQ(OnDisk().size(), 2u);
    EXPECT_FALSE(store->hasPendingWrites());

    store->SetString("c", "now");
    store->Flush();
    // Read through a second store while the first is still open, so the value cannot come from the
    // destructor's final write.
    EXPECT_EQ(SqlitePreferenceStore(path).GetString("c"), "now");
    EXPECT_FALSE(store->hasPendingWrites());
}

TEST_F(SqliteStoreTest, DeletionsPersist) {
    auto store = OpenStore();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->Flush();
    store->DeleteKey("a");
    store->Flush();
    EXPECT_EQ(OnDisk().count("a"), 0u);
    EXPECT_EQ(OnDisk().count("b"), 1u);

    // A write after DeleteAll in the same batch must survive the clearing.
    store->SetInt("c", 3);
    // Clears both the committed "b" and the still pending "c", which leaves "d" as the sole entry.
    store->DeleteAll();
    store->SetInt("d", 4);
    store->Flush();
    auto disk = OnDisk();
    ASSERT_EQ(disk.size(), 1u);
    EXPECT_EQ(std::get<int>(disk.at("d")), 4);
}

TEST_F(SqliteStoreTest, KilledProcessKeepsWhatWasCommitted) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SqlitePreferenceStore store(path);
        store.SetInt("kept", 1);
        store.Flush();
        store.SetInt("lost", 2);
        // SIGKILL runs no destructors, so "lost" gets no final write. It also keeps the child from
        // running on into the parent's half of the test.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("lost"));
    // Opening after the kill must need no error message; whatever SQLite left beside the file is
    // dealt with quietly.
    EXPECT_EQ(Log::Captured().find("Cannot"), std::string::npos) << Log::Captured();
}

namespace {

// A real profile cut short: its pages are referenced but gone.
std::string TruncatedProfile(const fs::path& scratch) {
    {
        // The inner scope closes the store before the bytes are read, so the rows are in the main
        // file. 300 values of 200 characters fill well over one page, so half the file keeps the
        // header but loses pages.
        SqlitePreferenceStore store(scratch);
        for (int i = 0; i < 300; ++i)
            store.SetString("k" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = ReadBytes(scratch);
    return bytes.substr(0, bytes.size() / 2);
}

} // namespace

TEST_F(SqliteStoreTest, UnreadableFileIsMovedAsideAndAFreshProfileStarts) {
    // The first case fails at the file header. The second has a valid header, so the damage shows
    // only when the content is examined.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"garbage", std::string("this is not a database, just some text\n") + std::string(5000, '?')},
        {"truncated", TruncatedProfile(dir / "scratch.db")},
    };
    // The name of the file set aside contains the wall-clock time, so a fixed time makes it
    // predictable: 2024-03-05 14:15:16 becomes 20240305-141516.
    WallClock::Fix({2024, 3, 5, 14, 15, 16});
    const fs::path aside = dir / "profile.db.corrupt-20240305-141516";
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Both cases run at the same fixed second, so files left by the first would change the
        // names given in the second.
        fs::remove(aside);
        fs::remove(dir / "profile.db.corrupt-20240305-141516-2");
        WriteBytes(path, bytes);
        Log::ClearCaptured();
        {
            auto store = OpenStore();
            EXPECT_TRUE(store->persistent());
            EXPECT_TRUE(store->All().empty());
            store->SetInt("fresh", 1);
        }
        // The damaged bytes are kept exactly, so a player's data could still be examined or
        // rescued by hand.
        EXPECT_EQ(ReadBytes(aside), bytes);
        EXPECT_NE(Log::Captured().find("[warning]"), std::string::npos);
        EXPECT_NE(Log::Captured().find(path.string()), std::string::npos);
        EXPECT_NE(Log::Captured().find(aside.string()), std::string::npos);
        EXPECT_EQ(SqlitePreferenceStore(path).GetInt("fresh"), 1);

        // A second bad file in the same second never replaces the first one set aside.
        WriteBytes(path, "still not a database");
        SqlitePreferenceStore again(path);
        EXPECT_EQ(ReadBytes(aside), bytes);
        EXPECT_EQ(ReadBytes(dir / "profile.db.corrupt-20240305-141516-2"), "still not a database");
    }
}

TEST_F(SqliteStoreTest, AProfileThatCannotBeWrittenPlaysOnInMemoryAndIsRetried) {
    WriteBytes(dir / "blocker", "a file where a folder should be");
    {
        // The parent is a regular file, so neither the folder nor the database can be created,
        // even by a privileged user.
        SqlitePreferenceStore store(dir / "blocker" / "profile.db");
        EXPECT_FALSE(store.persistent());
        store.SetInt("a", 3);
        store.Flush();
        store.Tick();
        EXPECT_EQ(store.GetInt("a"), 3);
        // A failed flush keeps its writes queued, and reads go on being answered from memory.
        EXPECT_TRUE(store.hasPendingWrites());
        EXPECT_NE(Log::Captured().find("[error] Cannot write profile"), std::string::npos) << Log::Captured();
        EXPECT_NE(Log::Captured().find("playing on in memory"), std::string::npos) << Log::Captured();
    }
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");

    // A folder where the profile should be: nothing to read; once it is gone the writes land.
    fs::create_directories(path);
    auto store = OpenStore();
    EXPECT_FALSE(store->persistent());
    store->SetInt("recentlevel", 5);
    store->Tick();
    fs::remove(path);
    // The clock has not moved since the failed open, so this is one millisecond short of the first
    // retry. The folder is already gone, which shows that the store waits for the interval.
    now += SqlitePreferenceStore::kRetryInterval - 1ms;
    store->Tick();
    EXPECT_FALSE(store->persistent());
    now += 1ms;
    store->Tick();
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->hasPendingWrites());
    store.reset();
    EXPECT_EQ(OnDisk().at("recentlevel"), PreferenceStore::Value(5));
}

TEST_F(SqliteStoreTest, AFullDiskAtStartStillReadsTheProfile) {
    {
        SqlitePreferenceStore store(path);
        store.SetInt("recentlevel", 5);
        store.SetInt("Gold", 120);
    }
    // No file may grow: the store cannot make its log or shared-memory files, as on a full disk.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit none = saved;
    // Lowering the soft limit alone lets the process raise it again afterwards; a lowered hard
    // limit could not be undone without privileges.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
    auto store = OpenStore();
    // The limit applies to the whole process, so it is lifted as soon as the store is open.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->GetInt("recentlevel"), 5);
    EXPECT_EQ(store->GetInt("Gold"), 120);
    store->SetInt("recentlevel", 6);
    now += SqlitePreferenceStore::kRetryInterval;
    store->Tick();
    EXPECT_TRUE(store->persistent());
    store.reset();
    EXPECT_EQ(OnDisk().at("recentlevel"), PreferenceStore::Value(6));
    // "Gold" was not touched while writing was impossible, so its survival shows that the retry
    // adds the changes to the profile instead of replacing it.
    EXPECT_EQ(OnDisk().at("Gold"), PreferenceStore::Value(120));
}

TEST_F(SqliteStoreTest, AProfileOfANewerFormatIsLeftUntouchedAndRefused) {
    {
        SqlitePreferenceStore store(path);
        store.SetInt("recentlevel", 25);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // user_version is an integer in the database header that SQLite leaves to the application,
    // here used as the format number. Closing the connection before ReadBytes lets the change
    // settle in the file.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const std::string bytes = ReadBytes(path);
    {
        auto store = OpenStore();
        EXPECT_FALSE(store->persistent());
        EXPECT_NE(store->refusal().find("newer version"), std::string::npos) << store->refusal();
        store->SetInt("recentlevel", 1);
        store->Flush();
    }
    // Compared after the store is destroyed, so neither Flush nor the final write may have altered
    // a byte.
    EXPECT_EQ(ReadBytes(path), bytes);
    // A newer format is not damage, so the file must not be moved aside either.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(SqliteStoreTest, ABusyDatabaseIsWaitedFor) {
    auto store = OpenStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything, so Flush meets a
    // locked database until the COMMIT about 300 ms later.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(300ms);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    store->SetInt("a", 1);
    store->Flush();
    // The thread still uses the other connection, so it has to end before that connection is
    // closed.
    release.join();
    sqlite3_close(other);
    EXPECT_FALSE(store->hasPendingWrites());
    EXPECT_EQ(Log::Captured().find("Cannot save"), std::string::npos) << Log::Captured();
}

TEST_F(SqliteStoreTest, DataFolderFollowsXdgDataHomeElseHome) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. From here on the old pointers
    // serve just to tell an unset variable from an empty one.
    const std::string xdg = savedXdg ? savedXdg : "";
    const std::string home = savedHome ? savedHome : "";
    struct Case {
        std::string xdgDataHome; // empty: unset
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME is used as it is. An unset one leads to .local/share under HOME,
    // and so does a relative one, which the XDG convention says to ignore.
    const std::vector<Case> cases{
        {(dir / "xdg").string(), dir / "xdg" / "heaphunt"},
        {"", dir / "home" / ".local" / "share" / "heaphunt"},
        {"relative/ignored", dir / "home" / ".local" / "share" / "heaphunt"},
    };
    // HOME lies inside the test folder, so the directories that DefaultDataFolder creates
    // disappear with it.
    setenv("HOME", (dir / "home").c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgDataHome);
        if (c.xdgDataHome.empty()) {
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", c.xdgDataHome.c_str(), 1);
        }
        EXPECT_EQ(DefaultDataFolder(), c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    // The last case is still in force, so the default path builds on the HOME folder.
    EXPECT_EQ(SqlitePreferenceStore::DefaultPath(),
              dir / "home" / ".local" / "share" / "heaphunt" / "profile.db");
    auto restore = [](const char* name, const char* saved, const std::string& value) {
        if (saved) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    restore("XDG_DATA_HOME", savedXdg, xdg);
    restore("HOME", savedHome, home);
}
