/*
 * Checks the lookup order of Settings: an environment variable named HEAPHUNT_ plus the key wins
 * over the string in Config/Settings.json, and the caller's fallback comes last. The resource root
 * and the loaded settings are shared by the whole process, so SetUp saves the old root and
 * TearDown puts it back. Reload follows each change of root and each write of the file.
 */
#include "engine/services/Settings.h"

#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Resources::Root();
        dir = fs::temp_directory_path() / ("heaphunt-settings-" + std::to_string(::getpid()));
        fs::create_directories(dir / "Config");
        engine::Resources::SetRoot(dir.string());
        engine::Settings::Reload();
    }
    void TearDown() override {
        unsetenv("HEAPHUNT_storeUrl");
        engine::Resources::SetRoot(saved);
        engine::Settings::Reload();
        fs::remove_all(dir);
    }
    // The unnamed stream closes at the end of its statement, so Reload finds the complete text.
    void WriteFile(const std::string& text) {
        std::ofstream(dir / "Config/Settings.json") << text;
        engine::Settings::Reload();
    }
    std::string saved;
    fs::path dir;
};

TEST_F(SettingsTest, ValuesComeFromTheFileAndTheEnvironmentOverridesThem) {
    WriteFile(R"({"storeUrl": "https://example.org/app", "count": 3})");
    EXPECT_EQ(engine::Settings::Get("storeUrl"), "https://example.org/app");
    EXPECT_EQ(engine::Settings::Get("count", "none"), "none"); // not a string
    EXPECT_EQ(engine::Settings::Get("absent", "fallback"), "fallback");
    // No Reload follows, so Get has to see the variable at the time of the call.
    setenv("HEAPHUNT_storeUrl", "https://test.invalid/", 1);
    EXPECT_EQ(engine::Settings::Get("storeUrl"), "https://test.invalid/");
}

TEST_F(SettingsTest, AMissingOrBrokenFileGivesTheFallbacks) {
    EXPECT_EQ(engine::Settings::Get("storeUrl", "x"), "x");
    WriteFile("{ not json");
    EXPECT_EQ(engine::Settings::Get("storeUrl", "y"), "y");
}
