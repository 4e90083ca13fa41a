#include "engine/resources/JsonText.h"

#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The library's message minus its own prefix and position, which we give as line and column.
std::string Reason(const std::string& what) {
    auto column = what.find("column ");
    if (column != std::string::npos) {
        auto colon = what.find(": ", column);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    return what;
}
} // namespace

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, const std::string& file,
                                              std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the character that broke the parse.
        std::size_t end = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        error = file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": invalid JSON: " + Reason(e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonText::Load(const std::string& path, std::string& file, std::string& error,
                                             bool& missing) {
    file = Resources::FilePath(path, ".json");
    std::ifstream in(file, std::ios::binary);
    missing = !in;
    if (missing) {
        error = file + ": not found";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), file, error);
}

std::string JsonText::TypeName(const nlohmann::json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

} // namespace engine
