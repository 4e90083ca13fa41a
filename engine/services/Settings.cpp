#include "engine/services/Settings.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace {

std::optional<std::map<std::string, std::string>>& Cache() {
    static std::optional<std::map<std::string, std::string>> values;
    return values;
}

std::map<std::string, std::string> ReadFile() {
    std::map<std::string, std::string> values;
    const std::string path = Resources::FilePath("Config/Settings", ".json");
    std::ifstream in(path);
    if (!in) return values;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        Log::Warning("settings: " + path + " is not a JSON object; using defaults");
        return values;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            Log::Warning("settings: " + path + ": \"" + key + "\" is not a string; ignored");
    }
    return values;
}

} // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    if (const char* env = std::getenv(("HEAPHUNT_" + key).c_str())) return env;
    auto& cache = Cache();
    if (!cache) cache = ReadFile();
    auto it = cache->find(key);
    return it == cache->end() ? fallback : it->second;
}

void Settings::Reload() {
    Cache().reset();
}

} // namespace engine
