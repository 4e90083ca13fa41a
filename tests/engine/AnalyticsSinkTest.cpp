/*
 * Exercises the file sinks for analytics and attribution events by writing real files in a
 * temporary folder and reading them back, as raw lines, as JSON or through ReadAnalyticsFile.
 * Events wait in the sink until Tick finds them due, Flush is called or the sink is destroyed, and
 * the tests choose among these. Failures of the process, the folder and the file are produced for
 * real, partly in forked children. Log output is captured so that warnings can be counted.
 */
#include "engine/log/Log.h"
#include "engine/services/AnalyticsFileReader.h"
#include "engine/services/AnalyticsFileSink.h"
#include "engine/services/AttributionFileSink.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
    std::vector<std::string> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class AnalyticsSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heaphunt-sink-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir / "analytics.jsonl";
        Log::SetCapture(true);
        Log::ClearCaptured();
    }
    void TearDown() override {
        Log::SetCapture(false);
        fs::remove_all(dir);
    }
    // Hands the sink a clock that reads the fixture's now, so a test moves time by changing that
    // field and needs no sleeping. The sink must not outlive the fixture.
    JsonLinesFile::SteadyClock Clock() {
        return [this] { return now; };
    }

    fs::path dir;
    fs::path path;
    std::chrono::steady_clock::time_point now{};
};

TEST_F(AnalyticsSinkTest, EachEventIsOneJsonLineWithItsTypedValue) {
    {
        AnalyticsFileSink sink(path, "run-1");
        sink.LogEvent("GameLevel", "Start", "level_1");
        sink.LogEvent("FirstEvent", "Game", int64_t{1});
    }
    auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(first["run"], "run-1");
    EXPECT_EQ(first["event"], "GameLevel");
    EXPECT_EQ(first["key"], "Start");
    EXPECT_EQ(first["type"], "string");
    EXPECT_EQ(first["value"], "level_1");
    EXPECT_EQ(second["type"], "int");
    EXPECT_TRUE(second["value"].is_number_integer());
    EXPECT_EQ(second["value"], 1);
    // The time differs from run to run, so only the length of its format is compared.
    EXPECT_EQ(std::string(first["time"]).size(), std::string("2026-01-01T10:00:00.000Z").size());

    auto read = ReadAnalyticsFile(path);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(std::get<std::string>(read.lines[0].value), "level_1");
    EXPECT_EQ(std::get<int64_t>(read.lines[1].value), 1);
    EXPECT_EQ(read.skipped, 0);
}

TEST_F(AnalyticsSinkTest, EventsWaitAtMostTheFlushIntervalAndPauseWritesAtOnce) {
    AnalyticsFileSink sink(path, "r", JsonLinesFile::kDefaultSizeLimit, Clock());
    sink.LogEvent("a", "k", "1");
    now += 100ms;
    sink.LogEvent("b", "k", "2");
    // The interval runs from the first waiting event: 100 + 149 = 249 ms is still too early, and
    // one more millisecond makes the batch due. The second event does not start the wait again.
    now += 149ms;
    sink.Tick();
    EXPECT_FALSE(fs::exists(path)); // one write for the whole batch, not one per event
    now += 1ms;
    sink.Tick();
    EXPECT_EQ(Lines(path).size(), 2u);

    sink.LogEvent("c", "k", "3");
    sink.Flush();
    EXPECT_EQ(Lines(path).size(), 3u);
}

TEST_F(AnalyticsSinkTest, AKilledRunKeepsWhatWasFlushed) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AnalyticsFileSink sink(path, "r");
        sink.LogEvent("kept", "k", "v");
        sink.Flush();
        sink.LogEvent("lost", "k", "v");
        // SIGKILL runs no destructors, so the second event, still waiting in memory, is lost,
        // while the flushed one is already in the file.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto read = ReadAnalyticsFile(path);
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].event, "kept");
}

TEST_F(AnalyticsSinkTest, ATornLastLineIsSkippedAndTheNextRunStartsOnANewLine) {
    {
        AnalyticsFileSink sink(path, "r1");
        sink.LogEvent("whole", "k", "v");
    }
    // Imitates a write cut short: an unfinished object with no newline. If the next run simply
    // appended, its first event would join this fragment and be lost with it.
    std::ofstream(path, std::ios::app) << R"({"time":"2026-01-01T1)";
    auto torn = ReadAnalyticsFile(path);
    EXPECT_EQ(torn.lines.size(), 1u);
    EXPECT_EQ(torn.skipped, 1);
    {
        AnalyticsFileSink sink(path, "r2");
        sink.LogEvent("after", "k", int64_t{-7});
    }
    auto read = ReadAnalyticsFile(path);
    ASSERT_EQ(read.lines.size(), 2u);
    EXPECT_EQ(read.lines[1].event, "after");
    EXPECT_EQ(std::get<int64_t>(read.lines[1].value), -7);
    EXPECT_EQ(read.skipped, 1);
}

TEST_F(AnalyticsSinkTest, AFullFileIsRotatedKeepingOneOldFile) {
    const std::uintmax_t limit = 400;
    AnalyticsFileSink sink(path, "r", limit);
    // Flushing after each event makes the file grow in small steps, so it passes the limit and
    // rotates several times in the loop.
    for (int i = 0; i < 30; ++i) {
        sink.LogEvent("e" + std::to_string(i), "k", "v");
        sink.Flush();
    }
    fs::path old = JsonLinesFile::OldPath(path);
    EXPECT_EQ(old.filename(), "analytics.old.jsonl");
    ASSERT_TRUE(fs::exists(old));
    EXPECT_LE(fs::file_size(path), limit);
    EXPECT_LE(fs::file_size(old), limit);
    auto current = ReadAnalyticsFile(path);
    auto previous = ReadAnalyticsFile(old);
    ASSERT_FALSE(current.lines.empty());
    EXPECT_EQ(current.lines.back().event, "e29");
    // The two files hold the newest events without a gap.
    int firstCurrent = std::stoi(current.lines.front().event.substr(1));
    // Names are e followed by the index, so the last old event and the first current one must be
    // neighbours.
    int lastOld = std::stoi(previous.lines.back().event.substr(1));
    EXPECT_EQ(lastOld + 1, firstCurrent);
    // The folder holds just the current and the old file, however many rotations there were.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 2);
}

TEST_F(AnalyticsSinkTest, AnUnwritableFolderWarnsOnceAndDropsEvents) {
    // A regular file stands where the folder should be, so the sink can neither create nor open
    // its path.
    std::ofstream(dir / "not-a-folder") << "x";
    AnalyticsFileSink sink(dir / "not-a-folder" / "analytics.jsonl", "r");
    for (int i = 0; i < 3; ++i) {
        sink.LogEvent("e", "k", "v");
        sink.Flush();
    }
    const std::string& log = Log::Captured();
    auto first = log.find("cannot write");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("cannot write", first + 1), std::string::npos) << log;
}

TEST_F(AnalyticsSinkTest, ANamedPipeInPlaceOfTheFileIsNeitherWrittenNorReadAndHoldsNothing) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // In a child of its own, so that a write that waits for a reader fails the test, not hangs it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            // The inner scope destroys the sink before the read, so a destructor that blocked on
            // the pipe would be noticed too.
            AnalyticsFileSink sink(path, "r");
            sink.LogEvent("e", "k", "v");
            sink.Flush();
        }
        AnalyticsFileContent read = ReadAnalyticsFile(path);
        // _exit leaves at once, so the child does not go on to run the parent's test code or its
        // exit handlers. Code 2 marks a wrong read result.
        _exit(read.opened || read.problem != "is not a regular file" ? 2 : 0);
    }
    int status = -1;
    // Waits up to 200 * 25 ms = 5 seconds. Once the child has been collected here, the waitpid
    // below returns -1 instead of 0 and leaves status as it is, so only a child still running is
    // killed and reported.
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i)
        usleep(25'000);
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the pipe held the sink";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(AnalyticsSinkTest, AttributionLinesCarryTheMapAndNeverTheDeveloperKey) {
    fs::path file = dir / "attribution.jsonl";
    {
        AttributionFileSink sink(file, "r");
        sink.Init("SecretDevKey1234567890", "com.example.app");
        sink.Start();
        sink.SendEvent("GameLevel", {{"Start", "level_1"}});
    }
    auto lines = Lines(file);
    // One line for each of the three calls. The key is passed to Init and must show up neither in
    // these lines nor in the log.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines)
        EXPECT_EQ(line.find("SecretDevKey"), std::string::npos) << line;
    EXPECT_EQ(Log::Captured().find("SecretDevKey"), std::string::npos);
    auto init = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(init["call"], "init");
    EXPECT_EQ(init["appId"], "com.example.app");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["call"], "start");
    auto event = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(event["event"], "GameLevel");
    EXPECT_EQ(event["values"], (nlohmann::json{{"Start", "level_1"}}));
}

} // namespace
