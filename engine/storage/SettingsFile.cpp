/*
 * Holds whole-number settings in a map that is filled from a JSON file once, at construction.
 * Reads and SetInt touch only that map; changes reach the disk when Save is called. Save writes
 * the map alone, so entries skipped while loading are gone from the file afterwards.
 */
#include "engine/storage/SettingsFile.h"

#include "engine/log/Log.h"
#include "engine/storage/RegularFile.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace engine {

namespace {
// A handful of numbers; anything larger is not this file.
constexpr std::uintmax_t kMaxBytes = 64 * 1024;
} // namespace

SettingsFile::SettingsFile(fs::path path) : path_(std::move(path)) {
    FileText file = ReadRegularFile(path_, kMaxBytes);
    if (file.status == FileText::Status::Missing) return;
    if (!file.ok()) {
        Log::Warning("settings file " + path_.string() + " " + file.Problem() + "; it is ignored");
        return;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so ends in the same warning.
    nlohmann::json doc = nlohmann::json::parse(file.text, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("settings file " + path_.string() + " is not a JSON object; it is ignored");
        return;
    }
    // The unsigned case is tested first, because a huge unsigned value could wrap when read as
    // int64_t. So 3000000000 is skipped, -5 passes the signed test, and 1.5 or true is neither and
    // is skipped without a warning.
    for (auto& [key, value] : doc.items())
        // Parsed numbers that would not fit an int are not this file's.
        if (value.is_number_unsigned() ? value.get<uint64_t>() <= INT_MAX
                                       : value.is_number_integer() && value.get<int64_t>() >= INT_MIN &&
                                             value.get<int64_t>() <= INT_MAX)
            values_[key] = static_cast<int>(value.get<int64_t>());
}

std::optional<int> SettingsFile::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsFile::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

bool SettingsFile::Save() const {
    // The temporary file sits beside the target, which keeps the later rename within one folder.
    fs::path temporary = path_;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json(values_).dump(2) << "\n";
        // Closing before the test flushes the buffer, so a full disk shows up in the stream's
        // state before the old file is replaced.
        out.close();
        if (!out) {
            Log::Warning("cannot write the settings file " + path_.string());
            return false;
        }
    }
    std::error_code ec;
    // Renaming over a folder would fail with the system's words only; this names the file.
    if (fs::symlink_status(path_, ec).type() == fs::file_type::directory) {
        Log::Warning("cannot write the settings file " + path_.string() + ": a folder is in its place");
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, path_, ec);
    if (ec) {
        Log::Warning("cannot write the settings file " + path_.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace engine
