#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Engine-internal: reading JSON content files with errors that point at the place in the file.
class JsonText {
public:
    // Parses `text`; on a syntax error sets `error` to "<file>:<line>:<column>: <reason>".
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                               std::string& error);
    // Reads and parses the resource `path` (".json"); `missing` tells a missing file from a bad one.
    static std::optional<nlohmann::json> Load(const std::string& path, std::string& file, std::string& error,
                                              bool& missing);
    // "string", "number", ... for messages.
    static std::string TypeName(const nlohmann::json& j);
};

} // namespace engine
