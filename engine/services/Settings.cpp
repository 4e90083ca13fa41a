/*
 * Looks up string settings, asking the environment first and then a map read from a JSON file. The
 * map sits in one static slot, filled by the first lookup that needs it and kept until Reload
 * empties it. Check parses the file afresh and leaves the slot alone, so it does not change what
 * Get returns.
 */
#include "engine/services/Settings.h"

#include "engine/resources/JsonText.h"

#include <cstdlib>
#include <map>
#include <optional>

namespace engine {

namespace {

const char* const kFile = "Config/Settings";

// No value means not read yet; an empty map means read with nothing found, so an absent file is
// not tried again on each Get.
std::optional<std::map<std::string, std::string>>& Cache() {
    static std::optional<std::map<std::string, std::string>> values;
    return values;
}

// The file's values; a file that is there but unusable gives the reason in `problem`.
std::map<std::string, std::string> ReadFile(std::string& problem) {
    std::map<std::string, std::string> values;
    std::string file, error;
    bool missing = false;
    auto doc = JsonText::Load(kFile, file, error, missing);
    if (missing) return values;
    if (!doc) {
        problem = error;
        return values;
    }
    if (!doc->is_object()) {
        problem = file + ": expected an object of settings, got " + JsonText::TypeName(*doc);
        return values;
    }
    // A bad entry does not cost the others; the last bad one is reported.
    for (auto& [key, value] : doc->items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else
            problem = file + ": \"" + key + "\": expected a string, got " + JsonText::TypeName(value);
    }
    return values;
}

} // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    // A variable set to empty text still overrides, so the fallback is not used.
    if (const char* env = std::getenv(("HEAPHUNT_" + key).c_str())) return env;
    auto& cache = Cache();
    if (!cache) {
        std::string problem; // start-up and the content check report it
        cache = ReadFile(problem);
    }
    auto it = cache->find(key);
    return it == cache->end() ? fallback : it->second;
}

std::string Settings::Check() {
    std::string problem;
    ReadFile(problem);
    return problem;
}

void Settings::Reload() {
    Cache().reset();
}

} // namespace engine
