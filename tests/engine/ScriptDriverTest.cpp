/*
 * Feeds short scripts to a ScriptDriver and checks their effect on a headless GameHost: frames
 * run, input seen by components, the wall clock, stored preferences and the printed state. Run
 * passes a script through a string stream and gives back the exit code, while printed lines gather
 * in out and failures in err. Commands and snapshot sections added through Automation live outside
 * the fixture, so tests that add them also take them away. Tests that compare absolute frame
 * numbers rely on the count starting at zero with each new fixture.
 */
#include "engine/automation/ScriptDriver.h"

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the pointer looked like to the game on each frame.
class InputRecorder : public Component {
public:
    std::vector<std::string> seen;

protected:
    // An entry reads as frame, flags and position: "1:downheld@10,20" means that the button went
    // down on frame 1 at (10, 20) and already counts as held on that frame.
    void Update() override {
        std::string s = std::to_string(Time::frameCount()) + ":";
        if (Input::GetMouseButtonDown()) s += "down";
        if (Input::GetMouseButton()) s += "held";
        if (Input::GetMouseButtonUp()) s += "up";
        if (Input::GetKeyDown("Escape")) s += "escape";
        Vec2 p = Input::mousePosition();
        s += "@" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        seen.push_back(s);
    }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

class FlushCountingStore : public MemoryPreferenceStore {
public:
    explicit FlushCountingStore(int& flushes) : flushes_(flushes) {}
    void Flush() override { ++flushes_; }

private:
    int& flushes_;
};

class ScriptDriverTest : public ::testing::Test {
protected:
    // The clock, the played sounds and the vibrations are shared by the whole process, so each
    // test starts from a fixed time and empty queues, whatever ran before it.
    void SetUp() override {
        WallClock::Fix(*DateTime::ParseStamp("2026-03-01-12:00:00"));
        Audio::DrainPlayed();
        Device::DrainVibrations();
    }
    void TearDown() override {
        PreferenceStore::SetInstance(nullptr);
        WallClock::UseSystem();
    }

    // Returns 0 when the script reaches its end or quits and 1 when a line fails. Line numbers
    // start at 1 again with each call, while out, err and the frame count carry on from the call
    // before.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return driver.Run(in);
    }
    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }

    GameHost host;
    std::ostringstream out, err;
    ScriptDriver driver{host, out, err};
};

} // namespace

// The cases pin down the edges: # starts a comment only outside quotes, an escaped quote does not
// end a string, and the ] inside "a ]" does not close the list, so the 5 after it remains a word
// of its own. A line with only a comment succeeds with no words, unlike one that is left open.
TEST(ScriptSplitTest, KeepsJsonValuesWholeAndDropsComments) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"  frames   3  ", {"frames", "3"}},
        {"frames 3 # settle", {"frames", "3"}},
        {"# only a comment", {}},
        {"expect gameState == \"Two words\"", {"expect", "gameState", "==", "\"Two words\""}},
        {R"(expect a == "say \"#hi\"")", {"expect", "a", "==", R"("say \"#hi\"")"}},
        {R"(expect play.boxIDList == [1, "a ]", {"b": [2]}] 5)",
         {"expect", "play.boxIDList", "==", R"([1, "a ]", {"b": [2]}])", "5"}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto words = ScriptDriver::Split(c.line, error);
        ASSERT_TRUE(words) << c.line << ": " << error;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    std::string error;
    EXPECT_FALSE(ScriptDriver::Split("expect a == \"open", error));
    EXPECT_FALSE(ScriptDriver::Split("expect a == [1, 2", error));
}

TEST_F(ScriptDriverTest, FramesAndWaitRunWholeFrames) {
    // Half a second is 30 frames, so a frame lasts 1/60 s. The 0.01 s case is 0.6 of a frame and
    // still runs a whole one.
    struct Case {
        const char* line;
        long long frames;
    } cases[] = {{"frames 3", 3},  {"frames 0", 0}, {"wait 0.5", 30},
                 {"wait 0.01", 1}, {"wait 0", 0},   {"wait 2", 120}};
    for (const Case& c : cases) {
        long long before = Time::frameCount();
        ASSERT_EQ(driver.RunLine(c.line, 1), ScriptDriver::Outcome::Continue) << c.line << err.str();
        EXPECT_EQ(Time::frameCount() - before, c.frames) << c.line;
    }
}

TEST_F(ScriptDriverTest, PointerAndKeysReachTheNextFrame) {
    auto* rec = host.scene().CreateObject("Recorder")->AddComponent<InputRecorder>();
    // The tap needs no frames line after it: it runs one frame with the button down and one with
    // it released, here 4 and 5. The release and the key before it both land on frame 3.
    ASSERT_EQ(Run("press 10 20\nframes 1\nmove 30 40\nframes 1\nrelease\nkey Escape\nframes 1\ntap 5 6\n"), 0)
        << err.str();
    std::vector<std::string> expected{"1:downheld@10,20", "2:held@30,40", "3:upescape@30,40",
                                      "4:downheld@5,6", "5:up@5,6"};
    EXPECT_EQ(rec->seen, expected);
}

TEST_F(ScriptDriverTest, ClockMovesByCommandAndWithFrames) {
    ASSERT_EQ(Run("clock 2026-12-31-23:59:00\nclock +90\nclock -30\n"), 0) << err.str();
    EXPECT_EQ(WallClock::Now().ToStamp(), "2027-01-01-00:00:00");
    // The stamp shows whole seconds, so 59 of 60 frames leave it unchanged and the next one
    // completes the second.
    ASSERT_EQ(Run("frames 59\n"), 0);
    EXPECT_EQ(WallClock::Now().ToStamp(), "2027-01-01-00:00:00");
    ASSERT_EQ(Run("frames 1\nwait 60\n"), 0);
    EXPECT_EQ(WallClock::Now().ToStamp(), "2027-01-01-00:01:01");
}

TEST_F(ScriptDriverTest, BackgroundPausesTheSceneAndFlushesTheStore) {
    int flushes = 0;
    PreferenceStore::SetInstance(std::make_unique<FlushCountingStore>(flushes));
    auto* rec = host.scene().CreateObject("Recorder")->AddComponent<InputRecorder>();
    ASSERT_EQ(Run("background\n"), 0);
    EXPECT_EQ(flushes, 1);
    ASSERT_EQ(Run("foreground\n"), 0);
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"pause", "resume"}));
}

// Time away: no frame runs and no press arrives, only the wall clock moves on.
TEST_F(ScriptDriverTest, InTheBackgroundOnlyTheWallClockAdvances) {
    auto* rec = host.scene().CreateObject("Recorder")->AddComponent<InputRecorder>();
    ASSERT_EQ(Run("frames 1\nbackground\nwait 90\ntap 5 6\nframes 3\n"), 0) << err.str();
    EXPECT_EQ(rec->seen, (std::vector<std::string>{"1:@0,0", "pause"}));
    EXPECT_EQ(Time::frameCount(), 1);
    EXPECT_EQ(WallClock::Now().ToStamp(), "2026-03-01-12:01:30");
    ASSERT_EQ(Run("foreground\nframes 1\n"), 0) << err.str();
    // The tap sent while away is dropped, not kept for later: this frame shows no press and the
    // pointer is still at 0,0.
    EXPECT_EQ(rec->seen.back(), "2:@0,0");
}

TEST_F(ScriptDriverTest, StatePrintsOneLineOfEngineSections) {
    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.SetInt("recentlevel", 4);
    prefs.SetFloat("volume", 0.3f);
    prefs.SetString("firstday", "2026-03-01");
    ASSERT_EQ(Run("frames 6\nstate\nstate\n"), 0) << err.str();
    auto lines = OutLines();
    ASSERT_EQ(lines.size(), 2u);
    // The whole line is compared, so a section left over from another test would break this.
    // Preferences appear in order of name, not of setting, and 0.3f is printed as 0.3 without the
    // extra digits it has as a double.
    EXPECT_EQ(
        lines[0],
        R"({"frame":6,"time":0.1,"unscaledTime":0.1,"timeScale":1.0,"clock":"2026-03-01-12:00:00",)"
        R"("prefs":{"firstday":"2026-03-01","recentlevel":4,"volume":0.3},"sounds":[],"vibrations":[]})");
}

TEST_F(ScriptDriverTest, SoundsAndVibrationsShowWhatHappenedSinceTheLastState) {
    Audio::RecordPlayed("Sounds/tick");
    host.Step();
    Device::Haptic(HapticType::Success);
    Audio::RecordPlayed("Sounds/win");
    // expect looks without taking; state takes.
    ASSERT_EQ(
        Run("expect sounds == [\"Sounds/tick\",\"Sounds/win\"]\nexpect vibrations.0 == \"Success\"\nstate\n"
            "expect sounds == []\nframes 1\nstate\n"),
        0)
        << err.str();
    auto lines = OutLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(R"("sounds":["Sounds/tick","Sounds/win"],"vibrations":["Success"])"),
              std::string::npos);
    EXPECT_NE(lines[1].find(R"("sounds":[],"vibrations":[])"), std::string::npos);
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndStopTheScript) {
    // Both 2000000000 and 9000000000000 fit common integer types, so they are refused for their
    // size and not because they cannot be read. In the same way 1e300 and nan are readable as
    // doubles and need a check of their own.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"frames", "usage: frames N"},
        {"frames x", "frames: bad count \"x\""},
        {"frames -1", "frames: bad count"},
        {"wait -1", "wait: bad seconds"},
        {"wait 1e300", "wait: bad seconds"},
        {"frames 2000000000", "frames: bad count"},
        {"frames 5184001", "frames: bad count"},
        {"press 1", "usage: press X Y"},
        {"tap 1 nan", "tap: bad point"},
        {"release now", "usage: release"},
        {"clock tomorrow", "clock: bad time \"tomorrow\""},
        {"clock +1.5", "clock: bad seconds"},
        {"clock +9000000000000", "clock: bad seconds"},
        {"expect frame ~ 1", "bad operator"},
        {"expect frame == one", "bad value one"},
        {"until frame == 1 soon", "until: bad seconds"},
        {"expect \"open", "unterminated value"},
        {"expect frame == 5", "expect failed: frame is 0, expected == 5"},
        {"expect play.level == 1", "play.level is (missing), expected == 1"},
    };
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(Run(std::string("# first\n") + c.line + "\nframes 10\n"), 1) << c.line;
        EXPECT_EQ(err.str().rfind("line 2: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << c.line << " -> " << err.str();
        EXPECT_EQ(Time::frameCount(), 0) << "ran on after " << c.line;
    }
}

TEST_F(ScriptDriverTest, UntilRunsFramesUntilTheCheckHolds) {
    ASSERT_EQ(Run("until frame >= 10 1\n"), 0) << err.str();
    EXPECT_EQ(Time::frameCount(), 10);
    ASSERT_EQ(Run("until frame >= 10 0\n"), 0) << "holding already needs no frame";
    EXPECT_EQ(Time::frameCount(), 10);
    // Half a second allows 30 frames, which takes the count from 10 to 40 before the command gives
    // up.
    EXPECT_EQ(Run("until frame == -1 0.5\n"), 1);
    EXPECT_EQ(Time::frameCount(), 40);
    EXPECT_NE(err.str().find("line 1: until failed after 0.5 s: frame is 40, expected == -1"),
              std::string::npos)
        << err.str();
}

TEST_F(ScriptDriverTest, WhileRunsItsCommandThenAFrame) {
    int calls = 0;
    std::vector<std::string> args;
    Automation::AddCommand("poke",
                           [&](GameHost&, const std::vector<std::string>& a) -> std::optional<std::string> {
                               ++calls;
                               args = a;
                               return std::nullopt;
                           });
    // The check comes before the command: it holds with the frame at 0 to 4, which makes five
    // calls, and ends the loop at 5. The later limit of 0.1 s allows 6 more frames, up to 11.
    ASSERT_EQ(Run("while frame < 5 1 poke softly\n"), 0) << err.str();
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(args, (std::vector<std::string>{"softly"}));
    EXPECT_EQ(Time::frameCount(), 5);
    EXPECT_EQ(Run("while frame >= 0 0.1 poke\n"), 1);
    EXPECT_NE(err.str().find("line 1: while still holds after 0.1 s: frame is 11"), std::string::npos)
        << err.str();
    EXPECT_EQ(Run("while frame >= 0 1 jump\n"), 1);
    EXPECT_NE(err.str().find("unknown command \"jump\""), std::string::npos);
    // The command holds references to locals of this test, so it has to leave the shared registry
    // before they go.
    Automation::RemoveCommand("poke");
}

TEST_F(ScriptDriverTest, AddedCommandsGetTheHostAndReportErrors) {
    Automation::AddCommand("hop",
                           [](GameHost& h, const std::vector<std::string>& a) -> std::optional<std::string> {
                               // A returned string is the error text, which the driver puts after
                               // the line number and the command's name; nullopt means success.
                               if (a.size() != 1) return "usage: hop N";
                               h.RunFrames(std::stoi(a[0]));
                               return std::nullopt;
                           });
    ASSERT_EQ(Run("hop 4\n"), 0) << err.str();
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_EQ(Run("hop\n"), 1);
    EXPECT_NE(err.str().find("line 1: hop: usage: hop N"), std::string::npos) << err.str();
    Automation::RemoveCommand("hop");
    EXPECT_EQ(Run("hop 1\n"), 1);
    EXPECT_NE(err.str().find("unknown command \"hop\""), std::string::npos);
}

TEST_F(ScriptDriverTest, AddedSectionsJoinTheSnapshot) {
    int level = 1;
    // The function is called when a snapshot is taken and not just when it is added, so changing
    // level later changes the result. With the section left out, a path into it counts as missing
    // and the expect fails.
    Automation::AddSection("play", [&] {
        if (level == 0) return SnapshotValue{};
        return SnapshotValue::MakeObject().Set("level", level);
    });
    ASSERT_EQ(Run("expect play.level == 1\n"), 0) << err.str();
    level = 0;
    EXPECT_EQ(Run("expect play.level == 1\n"), 1) << "a null section is left out";
    Automation::AddSection("play", [] { return SnapshotValue::MakeObject().Set("level", 7); });
    ASSERT_EQ(Run("expect play.level == 7\n"), 0) << "adding again replaces";
    Automation::RemoveSection("play");
    EXPECT_EQ(Automation::Snapshot().Get("play"), nullptr);
}

TEST_F(ScriptDriverTest, QuitEndsTheRunCleanly) {
    EXPECT_EQ(Run("frames 1\nquit\nframes 5\n"), 0);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(ScriptDriverTest, HeadlessScreenshotOnlyNotesThatThereIsNoWindow) {
    EXPECT_EQ(Run("screenshot shot.png\n"), 0) << err.str();
    EXPECT_EQ(Run("screenshot\n"), 1);
}

TEST_F(ScriptDriverTest, AnErrorInTheGameStopsTheScriptAtItsLine) {
    // The exception from Update travels through the frame step to the driver, which turns it into
    // a failed line and does not let it out of Run.
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    host.scene().CreateObject("Bad")->AddComponent<Thrower>();
    EXPECT_EQ(Run("state\nframes 1\n"), 1);
    EXPECT_NE(err.str().find("line 2: error: boom"), std::string::npos) << err.str();
}
