/*
 * Saves integers to a JSON file and reads them back through new objects, then points SettingsFile
 * at places that cannot be read or written. Changes pass from one object to the next only through
 * Save. Trouble shows as an absent value, a false result from Save and a warning in the captured
 * log, which SetUp switches on and empties so that a search finds nothing from an earlier test.
 */
#include "engine/storage/SettingsFile.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "heaphunt-settings-file-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(SettingsFileTest, ValuesSurviveASaveAndOthersAreKept) {
    {
        engine::SettingsFile file(dir / "settings.json");
        EXPECT_FALSE(file.GetInt("windowWidth"));
        file.SetInt("windowWidth", 630);
        file.SetInt("other", 7);
        ASSERT_TRUE(file.Save());
    }
    // This object sets only windowWidth, so the 7 under "other" survives only if Save also writes
    // back the values that were read.
    engine::SettingsFile again(dir / "settings.json");
    again.SetInt("windowWidth", 720);
    ASSERT_TRUE(again.Save());
    engine::SettingsFile last(dir / "settings.json");
    EXPECT_EQ(last.GetInt("windowWidth"), 720);
    EXPECT_EQ(last.GetInt("other"), 7);
    EXPECT_FALSE(fs::exists(dir / "settings.json.new"));
}

TEST_F(SettingsFileTest, ABrokenOrUnwritableFileIsEmptyWithAWarning) {
    std::ofstream(dir / "settings.json") << "{\"windowWidth\": 6";
    engine::SettingsFile broken(dir / "settings.json");
    EXPECT_FALSE(broken.GetInt("windowWidth"));
    EXPECT_NE(engine::Log::Captured().find("not a JSON object"), std::string::npos);

    // A folder in the file's place reads as no settings, and saving names the file.
    fs::create_directories(dir / "folder" / "settings.json" / "inside");
    engine::SettingsFile folder(dir / "folder" / "settings.json");
    EXPECT_FALSE(folder.GetInt("windowWidth"));
    folder.SetInt("windowWidth", 1);
    EXPECT_FALSE(folder.Save());
    EXPECT_NE(
        engine::Log::Captured().find((dir / "folder" / "settings.json").string() + " is not a regular file"),
        std::string::npos)
        << engine::Log::Captured();

    // With a plain file as the parent, no path beneath it can be created, so the save has to fail.
    std::ofstream(dir / "file") << "x";
    engine::SettingsFile nowhere(dir / "file" / "settings.json");
    nowhere.SetInt("windowWidth", 1);
    EXPECT_FALSE(nowhere.Save());
    EXPECT_NE(engine::Log::Captured().find("cannot write the settings file"), std::string::npos);
}
