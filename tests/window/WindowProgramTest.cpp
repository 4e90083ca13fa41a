// The game in its window, as a player starts it: the program runs a script under this test's
// X server and the screenshots it takes are checked for what a player would see.
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class WindowProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::absolute("build/window-test-output/program") /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the program on `script` with a fresh profile, a fixed clock and seed.
    int RunScript(const std::string& script) {
        std::ofstream(dir / "run.script") << script;
        return Run(
            {"--clock", "2026-01-01-10:00:00", "--seed", "3", "--script", (dir / "run.script").string()});
    }

    // Runs the program with a fresh profile; answers its exit code and keeps its errors.
    int Run(std::vector<std::string> options) {
        std::vector<std::string> args{HEAPHUNT_BINARY, "--profile", (dir / "profile.db").string(),
                                      "--resources", fs::absolute("resources").string()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, HEAPHUNT_BINARY, &actions, nullptr, argv.data(), environ) == 0)
            waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
        std::ifstream in(dir / "err");
        std::stringstream ss;
        ss << in.rdbuf();
        err = ss.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::shared_ptr<const engine::Sprite> Shot(const std::string& name) {
        std::string root = engine::Resources::Root();
        engine::Resources::SetRoot(dir.string());
        auto s = engine::Sprite::Load(name);
        engine::Resources::SetRoot(root);
        return s;
    }

    // Colours quantised to 4 bits a channel: a blank or flat frame has very few.
    static size_t Colours(const engine::Sprite& s, int y0, int y1) {
        std::set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned char* p = &s.pixels[(static_cast<size_t>(y) * s.width + x) * 4];
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return seen.size();
    }

    fs::path dir;
    std::string err;
};

TEST_F(WindowProgramTest, StartsTheGameAndShowsThePlayField) {
    int code = RunScript("frames 30\n"
                         "screenshot " +
                         (dir / "home.png").string() +
                         "\n"
                         "startlevel\n"
                         "wait 3\n"
                         "screenshot " +
                         (dir / "play.png").string() + "\n");
    ASSERT_EQ(code, 0) << err;
    EXPECT_NE(err.find("window: x11"), std::string::npos) << err;

    auto home = Shot("home"), play = Shot("play");
    ASSERT_TRUE(home && play) << err;
    EXPECT_EQ(home->width, 540);
    EXPECT_EQ(home->height, 960);
    EXPECT_GT(Colours(*home, 0, home->height), 40u) << "a drawn frame, not a blank one";
    EXPECT_GT(Colours(*play, play->height / 4, play->height * 3 / 4), 60u)
        << "toys of many colours on the field";
    EXPECT_NE(home->pixels, play->pixels);
}

TEST_F(WindowProgramTest, TakesOneShotAtTheGivenSizeAndTime) {
    ASSERT_EQ(Run({"--window", "360x640", "--screenshot-at", "0.5", (dir / "once.png").string()}), 0) << err;
    auto once = Shot("once");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->width, 360);
    EXPECT_EQ(once->height, 640);
}

} // namespace
