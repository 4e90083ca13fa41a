// The game in its window, as a player starts it: the program runs a script under this test's
// X server and the screenshots it takes are checked for what a player would see.
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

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

    // Runs the program with a fresh profile; answers its exit code and keeps its errors. A run
    // still going after `limit` seconds is ended and answers -1. The window is 540 x 960 unless
    // `fixedSize` is false.
    int Run(std::vector<std::string> options, int limit = 600, bool fixedSize = true) {
        std::vector<std::string> args{HEAPHUNT_BINARY, "--profile", (dir / "profile.db").string(),
                                      "--resources", fs::absolute("resources").string()};
        if (fixedSize && std::find(options.begin(), options.end(), "--window") == options.end())
            args.insert(args.end(), {"--window", "540x960"});
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, HEAPHUNT_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
            auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > until) {
                    kill(pid, SIGKILL);
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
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

// Loading, the home screen, the level's goals shown large, then play with the heap.
const char* kFirstLevel = R"(frames 240
screenshot {dir}/home.png
click UI_Main.m_StartGame_Btn_Obj
wait 2
screenshot {dir}/goals.png
click UI_Main.m_CloseFind_Btn_Obj
wait 3
screenshot {dir}/play.png
)";

std::string WithDir(std::string script, const fs::path& dir) {
    for (size_t at; (at = script.find("{dir}")) != std::string::npos;)
        script.replace(at, 5, dir.string());
    return script;
}

// The share of pixels in rows y0..y1 near the rows' most common colour, and far from it.
std::pair<double, double> Background(const engine::Sprite& s, int y0, int y1) {
    std::map<int, int> counts;
    auto at = [&](int x, int y) { return &s.pixels[(static_cast<size_t>(y) * s.width + x) * 4]; };
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.width; ++x) {
            const unsigned char* p = at(x, y);
            ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
        }
    int key = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                  return a.second < b.second;
              })->first;
    int r = (key >> 10) << 3, g = ((key >> 5) & 31) << 3, b = (key & 31) << 3;
    long near = 0, far = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.width; ++x, ++n) {
            const unsigned char* p = at(x, y);
            int d = std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
            near += d < 24;
            far += d > 120;
        }
    return {static_cast<double>(near) / n, static_cast<double>(far) / n};
}

TEST_F(WindowProgramTest, PlaysTheFirstLevelOnScreen) {
    ASSERT_EQ(RunScript(WithDir(kFirstLevel, dir)), 0) << err;
    EXPECT_NE(err.find("window: x11"), std::string::npos) << err;
    auto home = Shot("home"), goals = Shot("goals"), play = Shot("play");
    ASSERT_TRUE(home && goals && play) << err;
    EXPECT_EQ(home->width, 540);
    EXPECT_EQ(home->height, 960);
    EXPECT_GT(Colours(*home, 0, home->height), 40u) << "a drawn home screen, not a blank frame";
    // Above the field the camera's sky shows through, with the level's widgets on it.
    auto [sky, widgets] = Background(*goals, 0, goals->height / 4);
    EXPECT_GT(sky, 0.4) << "the 3D view under the canvas";
    EXPECT_GT(widgets, 0.02) << "the canvas drawn over it";
    EXPECT_GT(Colours(*play, play->height / 4, play->height * 3 / 4), 60u)
        << "toys of many colours on the field";
    EXPECT_NE(goals->pixels, play->pixels);
}

// Without --window the window fits the display (this test's X server is 1600 x 2000); a size the
// player chose before is kept while it fits; --window overrides both. A machine without a sound
// card shows none of the sound library's own messages.
TEST_F(WindowProgramTest, TheWindowFitsTheDisplayOrTakesTheSizeAskedOrRemembered) {
    struct Case {
        const char* name;
        std::string remembered;
        std::vector<std::string> window;
        std::string expected;
    };
    const std::string chosen = R"({"windowHeight": 1120, "windowWidth": 630})";
    const Case cases[] = {
        {"fitted", "", {}, "954x1696"},
        {"asked", chosen, {"--window", "360x640"}, "360x640"},
        {"remembered", chosen, {}, "630x1120"},
        {"rememberedTooLarge", R"({"windowHeight": 3200, "windowWidth": 1800})", {}, "954x1696"},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "settings.json");
        if (!c.remembered.empty()) std::ofstream(dir / "settings.json") << c.remembered;
        std::vector<std::string> options = c.window;
        options.insert(options.end(),
                       {"--screenshot-at", "0", (dir / (std::string(c.name) + ".png")).string()});
        ASSERT_EQ(Run(options, 600, false), 0) << c.name << ": " << err;
        auto shot = Shot(c.name);
        ASSERT_TRUE(shot) << c.name << ": " << err;
        EXPECT_EQ(std::to_string(shot->width) + "x" + std::to_string(shot->height), c.expected) << c.name;
        EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << c.name << ": " << err;
    }
}

// The same home screen in two languages differs where its labels are, and only there.
TEST_F(WindowProgramTest, LabelsFollowTheLanguage) {
    std::string script = "frames 240\nscreenshot " + (dir / "{name}.png").string() + "\n";
    auto shoot = [&](const std::string& name, const std::string& language) {
        std::string s = script;
        s.replace(s.find("{name}"), 6, name);
        std::ofstream(dir / "run.script") << s;
        return Run({"--clock", "2026-01-01-10:00:00", "--seed", "3", "--device-language", language,
                    "--script", (dir / "run.script").string()});
    };
    ASSERT_EQ(shoot("english", "English"), 0) << err;
    ASSERT_EQ(shoot("japanese", "Japanese"), 0) << err;
    auto en = Shot("english"), ja = Shot("japanese");
    ASSERT_TRUE(en && ja);
    ASSERT_EQ(en->pixels.size(), ja->pixels.size());
    size_t differ = 0;
    for (size_t i = 0; i < en->pixels.size(); i += 4)
        differ +=
            std::abs(en->pixels[i] - ja->pixels[i]) + std::abs(en->pixels[i + 1] - ja->pixels[i + 1]) > 60;
    double share = static_cast<double>(differ) / static_cast<double>(en->pixels.size() / 4);
    EXPECT_GT(share, 0.002) << "text pixels that change with the language";
    EXPECT_LT(share, 0.2) << "while the rest of the screen stays";
}

// The share of pixels in rows y0..y1 (top down) within a small distance of a colour.
double Near(const engine::Sprite& s, int y0, int y1, int r, int g, int b) {
    long near = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < s.width; ++x, ++n) {
            const unsigned char* p = &s.pixels[(static_cast<size_t>(y) * s.width + x) * 4];
            near += std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < 24;
        }
    return static_cast<double>(near) / static_cast<double>(n);
}

// The test network's banner is a light strip under the home screen; the "A" key's interstitial
// (from the first level with ads) covers the level being played, close button and all.
TEST_F(WindowProgramTest, AdsShowAsABannerStripAndAPageOverEverything) {
    const char* script = R"(frames 240
screenshot {dir}/banner.png
setpref recentlevel 4
startlevel
wait 1
key A
frames 2
screenshot {dir}/interstitial.png
)";
    ASSERT_EQ(RunScript(WithDir(script, dir)), 0) << err;
    auto home = Shot("banner"), page = Shot("interstitial");
    ASSERT_TRUE(home && page) << err;
    const int strip = 84; // a 320 x 50 banner at 540 pixels wide
    EXPECT_GT(Near(*home, home->height - strip + 4, home->height, 237, 237, 230), 0.7) << "the banner strip";
    EXPECT_LT(Near(*home, home->height - strip - 40, home->height - strip - 4, 237, 237, 230), 0.1)
        << "the home screen ends above it";
    const int h = page->height;
    EXPECT_GT(Near(*page, 0, h / 4, 18, 20, 28), 0.9) << "the page covers the play field";
    EXPECT_GT(Near(*page, h / 2 - 20, h / 2 + 20, 41, 92, 184), 0.6) << "the ad's card";
    EXPECT_GT(Near(*page, h - strip, h, 18, 20, 28), 0.95) << "and the banner";
}

// Through SDL's disk driver: music reaches the device on the home screen, and a won level
// plays the win sound.
TEST_F(WindowProgramTest, MusicPlaysAtHomeAndTheWinSoundAtAWin) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
    const char* script = R"(frames 240
wait 1
state
startlevel 1
while play.targetsLeft > 0 60 pick
wait 2
state
)";
    int code = RunScript(script);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(code, 0) << err;
    std::ifstream out(dir / "out");
    std::string home, won;
    std::getline(out, home);
    std::getline(out, won);
    EXPECT_NE(home.find("\"Sounds/Music\""), std::string::npos) << home;
    EXPECT_EQ(won.find("\"Sounds/Music\""), std::string::npos) << "one music all along";
    EXPECT_NE(won.find("\"Sounds/Win\""), std::string::npos) << won;

    std::ifstream raw(dir / "mix.raw", std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, &bytes[i], 2);
        loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(loudest, 1000) << "sound reached the device (" << bytes.size() << " bytes mixed)";
}

TEST_F(WindowProgramTest, TakesOneShotAtTheGivenSizeAndTime) {
    ASSERT_EQ(Run({"--window", "360x640", "--screenshot-at", "0.5", (dir / "once.png").string()}), 0) << err;
    auto once = Shot("once");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->width, 360);
    EXPECT_EQ(once->height, 640);
}

// A frame count ends a windowed run as it ends a headless one.
TEST_F(WindowProgramTest, StopsAfterTheGivenFrames) {
    EXPECT_EQ(Run({"--window", "360x640", "--frames", "30"}, 60), 0) << err;
}

} // namespace
