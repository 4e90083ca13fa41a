#pragma once

#include <string>

namespace engine {

// Values that differ between builds (ad unit ids, service keys, store address), read from the
// flat JSON object "Config/Settings" on first use. An environment variable "HEAPHUNT_<key>"
// overrides the file, so a test run or a store build can change them without editing content.
class Settings {
public:
    static std::string Get(const std::string& key, const std::string& fallback = "");
    // What is wrong with the settings file (invalid JSON with its place, not an object, a value
    // that is not a string); empty when it is fine or absent.
    static std::string Check();
    // Forgets the loaded file, so the next read sees a new resources root or a changed file.
    static void Reload();
};

} // namespace engine
