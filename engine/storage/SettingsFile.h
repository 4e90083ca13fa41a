#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

// The machine's own settings for the game (the window's size, ...): a small JSON object of whole
// numbers in the data folder, kept apart from the player's profile, which may travel between
// machines. A missing file is empty; a broken one is empty with a warning.
class SettingsFile {
public:
    explicit SettingsFile(std::filesystem::path path);

    std::optional<int> GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    // Writes the whole file (through a temporary file, so a crash never leaves half of one);
    // false with a warning when it cannot.
    bool Save() const;

private:
    std::filesystem::path path_;
    std::map<std::string, int> values_;
};

} // namespace engine
