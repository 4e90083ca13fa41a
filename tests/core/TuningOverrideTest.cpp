/*
 * Checks how Config/Tuning.json changes the values in StaticData. Each case writes the file into a
 * temporary resource root, lets Apply set the values and then asks Check for the issues of the
 * same file. StaticData is global, so the fixture has to put it back as well as the root.
 */
#include "core/TuningOverride.h"

#include "core/StaticData.h"
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class TuningOverrideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "heaphunt-tuning-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "Config");
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        fs::remove_all(root);
        // With the file gone, Apply returns StaticData to its table values. It must run before the
        // root is restored, or it would read the tuning file of the previous root.
        TuningOverride::Apply();
        engine::Resources::SetRoot(previous);
    }
    void WriteFile(const std::string& text) { std::ofstream(root / "Config/Tuning.json") << text; }

    fs::path root;
    std::string previous;
};

TEST_F(TuningOverrideTest, TheFileTurnsTheSwitchesItNamesAndTheRestKeepTheTable) {
    struct Case {
        const char* file; // null: no file
        int shop, rank;
        std::size_t issues;
    };
    // The cases share one process, so "{}" after a file that closed both switches also proves that
    // Apply restores what a file does not name. Values such as 2 or "on" leave the switch at 1 and
    // give one issue.
    for (const Case& c : {Case{nullptr, 1, 1, 0}, Case{R"({"isOpen_Shop": 0})", 0, 1, 0},
                          Case{R"({"isOpen_Shop": 0, "isOpen_Rank": 0})", 0, 0, 0}, Case{"{}", 1, 1, 0},
                          Case{R"({"isOpen_Shop": 2})", 1, 1, 1}, Case{R"({"isOpen_Shop": "on"})", 1, 1, 1},
                          Case{"{ broken", 1, 1, 1}}) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        fs::remove(root / "Config/Tuning.json");
        if (c.file) WriteFile(c.file);
        TuningOverride::Apply();
        EXPECT_EQ(StaticData::isOpen_Shop, c.shop);
        EXPECT_EQ(StaticData::isOpen_Rank, c.rank);
        std::vector<ContentIssue> issues = TuningOverride::Check();
        EXPECT_EQ(issues.size(), c.issues);
        for (const ContentIssue& issue : issues)
            EXPECT_EQ(issue.file, "Config/Tuning");
    }
}

TEST_F(TuningOverrideTest, TheLevelClockPercentageIsTakenWithinItsRange) {
    struct Case {
        const char* file;
        int percent;
        std::size_t issues;
    };
    // Both limits, 25 and 400, are accepted. A rejected 24 gives the default 100, not the 400 left
    // by the case before it.
    for (const Case& c :
         {Case{R"({"levelTimePercent": 120})", 120, 0}, Case{R"({"levelTimePercent": 25})", 25, 0},
          Case{R"({"levelTimePercent": 400})", 400, 0}, Case{R"({"levelTimePercent": 24})", 100, 1},
          Case{R"({"levelTimePercent": 0})", 100, 1}, Case{R"({"isOpen_Shop": 0})", 100, 0}}) {
        SCOPED_TRACE(c.file);
        WriteFile(c.file);
        TuningOverride::Apply();
        EXPECT_EQ(StaticData::levelTimePercent, c.percent);
        EXPECT_EQ(TuningOverride::Check().size(), c.issues);
    }
}

} // namespace
