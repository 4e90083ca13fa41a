/*
 * Loads whole-number settings from a JSON file into a map and writes the map back on request. The
 * constructor reads once; SetInt changes memory alone, so a change lasts beyond this object when
 * Save follows it.
 */
#include "engine/storage/SettingsFile.h"

#include "engine/log/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace engine {

SettingsFile::SettingsFile(fs::path path) : path_(std::move(path)) {
    std::ifstream in(path_);
    if (!in) return;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("settings file " + path_.string() + " is not a JSON object; it is ignored");
        return;
    }
    // Values such as 1.5 or "800" are left out of the map, and Save writes just what the map
    // holds.
    for (auto& [key, value] : doc.items())
        if (value.is_number_integer()) values_[key] = value.get<int>();
}

std::optional<int> SettingsFile::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    // No value tells an absent key from a stored 0.
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsFile::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

bool SettingsFile::Save() const {
    fs::path temporary = path_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json(values_).dump(2) << "\n";
        // Closing flushes the last bytes, so a full disk shows in the stream's state before the
        // rename replaces the old file.
        out.close();
        if (!out) {
            Log::Warning("cannot write the settings file " + path_.string());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path_, ec);
    if (ec) {
        Log::Warning("cannot write the settings file " + path_.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
