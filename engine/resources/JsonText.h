#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// Engine-internal: reading JSON text with errors that point at the place in the text.
class JsonText {
public:
    // Arrays and objects nest at most this deep: far beyond any content file, well short of what
    // would exhaust the stack of the code that walks the parsed tree.
    static constexpr int kMaxDepth = 128;

    struct Error {
        std::size_t line = 1;
        std::size_t column = 1;
        std::string reason;
    };

    // Parses `text` into `Json` (nlohmann::json or nlohmann::ordered_json). Every failure of the
    // library (syntax, a number too large, nesting beyond kMaxDepth) gives none and its place.
    template <class Json> static std::optional<Json> ParseAs(const std::string& text, Error& error);

    // Parses `text`; on failure sets `error` to "<file>:<line>:<column>: invalid JSON: <reason>".
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& file,
                                               std::string& error);
    // Reads and parses the resource `path` (".json"); `missing` tells a missing file from a bad one.
    static std::optional<nlohmann::json> Load(const std::string& path, std::string& file, std::string& error,
                                              bool& missing);
    // "string", "number", ... for messages.
    static std::string TypeName(const nlohmann::json& j);
};

} // namespace engine
