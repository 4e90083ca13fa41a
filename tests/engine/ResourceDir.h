#pragma once

#include "engine/resources/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

// A throwaway resources root for tests that write their own content files.
class ResourceDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "heaphunt-res-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        previous_ = engine::Resources::Root();
        engine::Resources::SetRoot(root_);
    }
    void TearDown() override {
        engine::Resources::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }

    // Writes `text` to the resource file `relative` ("Config/X.json") and returns its full path.
    std::string Write(const std::string& relative, const std::string& text) {
        std::filesystem::path file = std::filesystem::path(root_) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

    std::string root_;
    std::string previous_;
};
