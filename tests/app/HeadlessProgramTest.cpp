/*
 * Runs the built game as a separate process and judges it by its exit code, its two output streams
 * and the files it leaves behind. Launch starts the program with redirected streams and waits for
 * it; Script adds the options for a headless run that reads commands from standard input. Each
 * test works in a fresh folder, but runs within one test share the same profile there unless they
 * name another, so later runs see what earlier ones saved. Exit code 0 means success, 1 a run that
 * failed and 2 a command line that was refused.
 */
#include "engine/automation/SnapshotValue.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the program could not be started, a value no real exit gives.
    int code = -1;
    std::string out, err;
};

// A file that is missing or cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the program with `input` on its standard input, in a folder of its own.
class HeadlessProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name and process id keep tests that run at the same time in separate folders. A
        // folder left by an earlier process with the same id is cleared first.
        dir = fs::temp_directory_path() / ("heaphunt-app-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Runs without --profile keep their data here too, not in the user's folder.
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Standard input comes from a file and both outputs go to files, so the child can write any
    // amount without blocking on a pipe that nobody reads. There is no time limit: a program that
    // never exits holds the test here.
    Outcome Launch(std::vector<std::string> args, const std::string& input = "") {
        // The temporary stream closes at the end of this statement, so the input is fully written
        // before the child opens it.
        std::ofstream(dir / "in") << input;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, (dir / "in").c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // By convention the first argument is the program itself. `args` must not change after
        // this, since argv holds pointers into its strings.
        args.insert(args.begin(), HEAPHUNT_BINARY);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        Outcome o;
        // Passing environ hands the child the data folder set in SetUp and whatever a test has
        // changed since.
        if (posix_spawn(&pid, HEAPHUNT_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A death by signal is reported the way shells do it, as 128 plus the signal: SIGTERM,
            // which is 15, gives 143. It therefore cannot pass for the exit codes 0, 1 or 2 that
            // the tests expect.
            o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        o.out = ReadFile(dir / "out");
        o.err = ReadFile(dir / "err");
        return o;
    }

    // The `-` makes the program read its script from standard input, where Launch puts `lines`.
    // Extra options go after the fixed ones.
    Outcome Script(const std::string& lines, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--profile", (dir / "profile.db").string(), "--script",
                                      "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Launch(args, lines);
    }

    fs::path dir;
};

// A newline at the end of the text adds no empty entry, so the size is the number of lines
// printed; a blank line in between would count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

} // namespace

TEST_F(HeadlessProgramTest, AnswersOneJsonLinePerState) {
    // The comment, the blank line and `frames` print nothing, so two `state` commands must give
    // exactly two lines of output.
    Outcome o = Script("state\n# a comment\n\nframes 30\nstate\n", {"--clock", "2026-05-04-08:30:00"});
    ASSERT_EQ(o.code, 0) << o.err;
    auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 2u) << o.out;
    std::vector<long long> frames;
    for (const auto& l : lines) {
        auto snapshot = engine::SnapshotValue::ParseJson(l);
        ASSERT_TRUE(snapshot) << l;
        frames.push_back(snapshot->Find("frame")->AsInt());
        EXPECT_EQ(snapshot->Find("clock")->AsString(), "2026-05-04-08:30:00");
    }
    EXPECT_EQ(frames, (std::vector<long long>{0, 30}));
    EXPECT_TRUE(fs::exists(dir / "profile.db"));
    EXPECT_TRUE(fs::exists(dir / "heaphunt.log")) << "the log goes beside the profile";
}

TEST_F(HeadlessProgramTest, ABadLineExitsOneNamingIt) {
    Outcome o = Script("frames 1\nstate\njump 3\nstate\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(Lines(o.out).size(), 1u) << "nothing runs after the bad line";
    EXPECT_NE(o.err.find("line 3: unknown command \"jump\""), std::string::npos) << o.err;
}

TEST_F(HeadlessProgramTest, AFailedExpectPrintsBothValues) {
    Outcome o = Script("frames 2\nexpect frame == 5\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("line 2: expect failed: frame is 2, expected == 5"), std::string::npos) << o.err;
}

TEST_F(HeadlessProgramTest, RunsAScriptFileAndStopsAtQuit) {
    // One second of waiting is 60 frames. The `jump` after `quit` is an unknown command that would
    // end the run with code 1, so code 0 shows that it was never reached.
    std::ofstream(dir / "run.script") << "expect frame == 0\nwait 1\nexpect frame == 60\nquit\njump\n";
    Outcome o = Launch({"--headless", "--profile", (dir / "profile.db").string(), "--script",
                        (dir / "run.script").string()});
    EXPECT_EQ(o.code, 0) << o.err;
}

TEST_F(HeadlessProgramTest, RunsWithoutAScriptUpToTheFrameLimitKeepingItsFilesInTheDataFolder) {
    // With no --profile the files go to a heaphunt folder under XDG_DATA_HOME, which SetUp points
    // at the test's folder.
    Outcome o = Launch({"--headless", "--frames", "5"});
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_TRUE(fs::exists(dir / "heaphunt" / "profile.db"));
    EXPECT_TRUE(fs::exists(dir / "heaphunt" / "heaphunt.log"));
}

TEST_F(HeadlessProgramTest, StartsFromTheMainSceneAndRefusesABadOne) {
    fs::create_directories(dir / "res" / "Scenes");
    // Each call overwrites Main.json, so the three scenes are tried in turn against the same
    // profile.
    auto run = [&](const std::string& scene) {
        std::ofstream(dir / "res" / "Scenes" / "Main.json") << scene;
        return Script("frames 1\n", {"--resources", (dir / "res").string()});
    };
    Outcome good = run(R"({"objects": [{"name": "Root", "children": [{"name": "Child"}]}]})");
    EXPECT_EQ(good.code, 0) << good.err;
    Outcome bad = run(R"({"objects": [{"name": "Root", "components": [{"type": "NoSuchThing"}]}]})");
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("Main.json"), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("NoSuchThing"), std::string::npos) << bad.err;
    // 1e999 is beyond the range of a double. The expected position 1:49 is the column where that
    // number starts, counted from one.
    Outcome huge = run("{\"objects\": [{\"name\": \"Root\", \"localScale\": [1, 1e999, 1]}]}");
    EXPECT_EQ(huge.code, 1);
    EXPECT_NE(huge.err.find("Main.json:1:49: invalid JSON: number overflow"), std::string::npos) << huge.err;
    // The overflow must be reported as an error in the scene file and not surface as a general
    // stop of the game.
    EXPECT_EQ(huge.err.find("the game stopped"), std::string::npos) << huge.err;
}

TEST_F(HeadlessProgramTest, ClicksAButtonOfTheMainScene) {
    fs::create_directories(dir / "res" / "Scenes");
    std::ofstream(dir / "res" / "Scenes" / "Main.json") << R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Start_Btn", "rect": {"anchoredPosition": [0, -600], "sizeDelta": [400, 160]},
         "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Shop_Btn", "active": false, "rect": {"sizeDelta": [400, 160]},
         "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";
    std::vector<std::string> res{"--resources", (dir / "res").string()};
    // The click itself takes two frames, which is why the counter stands at 2 with no `frames`
    // command.
    Outcome o = Script("click Start_Btn\nexpect frame == 2\n", res);
    EXPECT_EQ(o.code, 0) << o.err;
    // This button exists but is inactive, so the click has to fail and give the full path of the
    // object it found.
    o = Script("click Shop_Btn\n", res);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("line 1: click: /Canvas/Shop_Btn is hidden"), std::string::npos) << o.err;
}

// The cases cover unknown words, missing values, malformed values and options that do not go
// together. 2026-02-30 has the right form but is no real day, so checking the pattern alone would
// let it through.
TEST_F(HeadlessProgramTest, BadCommandLinesExitTwoNamingTheProblem) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"extra"}, "unexpected argument \"extra\""},
        {{"--headless", "--seed"}, "--seed N: missing value"},
        {{"--seed", "-4"}, "bad seed \"-4\""},
        {{"--clock", "2026-02-30-10:00:00"}, "bad time"},
        {{"--frames", "lots"}, "bad frame count"},
        {{"--device-language", "Ja panese"}, "bad language name"},
        {{"--headless", "--script", "-", "--frames", "3"}, "--frames only applies"},
        {{"--headless", "--script", "/nonexistent/run.script"}, "cannot read script /nonexistent/run.script"},
        {{"--headless", "--script", "/tmp"}, "\"/tmp\" is a folder, not a script"},
    };
    for (const Case& c : cases) {
        Outcome o = Launch(c.args);
        EXPECT_EQ(o.code, 2) << c.says;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
}

namespace {
// Reads the process state from Linux's /proc. The line looks like `123 (name) S 1`, and the name
// may itself hold spaces or brackets, so the search is for the last closing bracket; the state
// letter is two characters further on. A missing file means the process is gone, and Z marks a
// zombie, which has already exited.
bool StillRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}
} // namespace

TEST_F(HeadlessProgramTest, ASecondCopyOnTheSameProfileRefusesToStart) {
    const fs::path profile = dir / "profile.db";
    std::string first =
        std::string(HEAPHUNT_BINARY) + " --headless --frames 100000000 --profile " + profile.string();
    // The shell starts the game in the background, prints its process id through `$!` and exits.
    // That lets pclose return while the game goes on running.
    FILE* running = popen((first + " 2>/dev/null & echo $!").c_str(), "r");
    ASSERT_NE(running, nullptr);
    pid_t pid = 0;
    ASSERT_EQ(fscanf(running, "%d", &pid), 1);
    pclose(running);
    // Waits up to 10 seconds, 200 times 50 ms. The profile is not created when the lock cannot be
    // taken, as the next test checks, so once it exists the first copy holds the lock.
    for (int i = 0; i < 200 && !fs::exists(profile); ++i)
        usleep(50'000);
    ASSERT_TRUE(fs::exists(profile));

    Outcome second = Script("frames 1\n");
    // The first copy is stopped before the result is checked, so a failed check does not leave it
    // running.
    kill(pid, SIGTERM);
    // The first copy is the shell's child, not ours: wait until it has really exited and let go
    // of the lock (gone from the process table, or a zombie waiting for its reaper).
    for (int i = 0; i < 400 && StillRunning(pid); ++i)
        usleep(25'000);
    ASSERT_FALSE(StillRunning(pid));
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("in use by another copy of the game"), std::string::npos) << second.err;
    // Once the first copy is gone the profile is free again.
    EXPECT_EQ(Script("frames 1\n").code, 0);
}

TEST_F(HeadlessProgramTest, AFolderInPlaceOfTheLockStopsTheStartNamingIt) {
    // A folder under the lock's name cannot be opened as a lock file. The start has to stop there,
    // before a profile is created.
    const fs::path lock = dir / "profile.db.lock";
    fs::create_directories(lock);
    Outcome o = Script("frames 1\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("cannot lock the profile: " + lock.string()), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir / "profile.db"));
}

TEST_F(HeadlessProgramTest, TheAnalyticsReportReadsOnlyPlainFilesOfABoundedSize) {
    fs::create_directories(dir / "folder");
    {
        std::ofstream huge(dir / "huge.jsonl");
        huge.close();
        // Growing the empty file sets its size without writing the data. The limit is 64 times
        // 1,048,576, or 67,108,864 bytes, and this is one byte more.
        fs::resize_file(dir / "huge.jsonl", (64u << 20) + 1);
    }
    const struct {
        fs::path input;
        const char* said;
    } cases[] = {{dir / "folder", "is not a regular file"},
                 {"/dev/zero", "is not a regular file"},
                 {dir / "huge.jsonl", "is too large (over 64 MB)"}};
    for (const auto& c : cases) {
        // /dev/zero never reaches an end, so it has to be refused by its kind and not by reading
        // it. No report may be left behind after a refusal.
        Outcome o = Launch({"--analytics-report", c.input.string(), (dir / "report.html").string()});
        EXPECT_EQ(o.code, 1) << c.input;
        EXPECT_NE(o.err.find("cannot read " + c.input.string() + ": it " + c.said), std::string::npos)
            << o.err;
        EXPECT_FALSE(fs::exists(dir / "report.html"));
    }
}

TEST_F(HeadlessProgramTest, WithoutADisplayTheWindowSaysSoInOneLine) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"};
    // The values are copied before the variables are removed and put back right after the launch,
    // ahead of the checks, so later tests in this process find the environment as it was.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const char* name : names)
        if (const char* value = getenv(name)) kept.emplace_back(name, value);
    for (const char* name : names)
        unsetenv(name);
    Outcome o = Launch({"--profile", (dir / "profile.db").string()});
    for (const auto& [name, value] : kept)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("no display to open the window on: run from a desktop session, or with --headless"),
              std::string::npos)
        << o.err;
    // The message should give the cause alone, without the lower-level words that would send a
    // player looking in the wrong place.
    for (const char* misleading : {"XDG_RUNTIME_DIR", "offscreen", "EGL", "window:"})
        EXPECT_EQ(o.err.find(misleading), std::string::npos) << o.err;
}

TEST_F(HeadlessProgramTest, AProfileOfANewerVersionIsKeptAndRefused) {
    const fs::path profile = dir / "profile.db";
    // The first run creates a valid profile, so the version number set below is the one thing
    // wrong with it.
    ASSERT_EQ(Script("frames 1\n").code, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(profile.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Read after the database is closed, so the bytes include the new version number and can be
    // compared exactly with what the refused run leaves.
    const std::string bytes = ReadFile(profile);
    Outcome o = Script("frames 1\n");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("newer version of the game (format 7"), std::string::npos) << o.err;
    EXPECT_NE(o.err.find("left untouched"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile(profile), bytes);
    // A newer profile must not be mistaken for a damaged one and set aside under another name. The
    // whole path is searched, and it contains this test's name, so that name must not include the
    // word either.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find("corrupt"), std::string::npos) << entry.path();
}

TEST_F(HeadlessProgramTest, HelpListsEveryOption) {
    Outcome o = Launch({"--help"});
    EXPECT_EQ(o.code, 0);
    for (const char* option :
         {"--headless", "--script FILE|-", "--profile PATH", "--seed N", "--clock yyyy-MM-dd-HH:mm:ss",
          "--device-language NAME", "--resources DIR", "--help"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

TEST_F(HeadlessProgramTest, PickSaysWhenAnAdPageCoversTheScreen) {
    // A covered screen does not make `pick` fail the script: it reports the ad page on the error
    // stream, the run goes on, and the final `expect` finds all 6 targets still there.
    Outcome o = Script("startlevel 1\nsetpref recentlevel 4\nkey A\nuntil ads.screen != null 5\npick\nexpect "
                       "play.targetsLeft == 6\n",
                       {"--clock", "2026-05-04-08:30:00"});
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_NE(o.err.find("pick: an ad page covers the screen"), std::string::npos) << o.err;
}

// The playtest lines of a simulated player's analytics file, without their times and run.
std::vector<std::string> PlaytestLines(const fs::path& analytics) {
    std::vector<std::string> values;
    // The searched text has an opening quote but no closing one, so it matches both Playtest and
    // PlaytestDay. A matching line that does not parse is left out.
    for (const auto& line : Lines(ReadFile(analytics)))
        if (line.find("\"Playtest") != std::string::npos) {
            auto v = engine::SnapshotValue::ParseJson(line);
            if (v) values.push_back(v->Find("value")->AsString());
        }
    return values;
}

TEST_F(HeadlessProgramTest, APlaytestSeedIsTheSamePlayerEveryRun) {
    auto run = [this](const std::string& name, const std::string& seed) {
        // Each run gets its own folder and so a new profile; otherwise the second player would
        // carry on from the first one's progress. The game's own --seed stays at 4, which leaves
        // the seed in the `playtest` command as the only difference.
        fs::create_directories(dir / name);
        Outcome o = Launch({"--headless", "--profile", (dir / name / "profile.db").string(), "--seed", "4",
                            "--clock", "2026-05-04-08:30:00", "--script", "-"},
                           "playtest casual 1 " + seed + "\n");
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_NE(o.out.find("playtest: casual, 1 days"), std::string::npos) << o.out;
        return PlaytestLines(dir / name / "analytics.jsonl");
    };
    auto first = run("a", "11");
    // Two empty lists would also be equal, so the comparison below means something only once there
    // are lines to compare.
    ASSERT_GE(first.size(), 2u) << "a level and the day's end";
    EXPECT_EQ(run("b", "11"), first);
    EXPECT_NE(run("c", "12"), first) << "another seed is another player";
}
