/*
 * Parses JSON text into a tree and turns failures into a line, a column and a reason. ParseAs
 * drives the library's event parser with a BoundedBuilder, which forwards events to the library's
 * own tree builder while counting depth and recording the first error. Reason and Place then make
 * the message and position readable. Load reads a file and hands its text to Parse, which wraps
 * ParseAs and formats the error as one string.
 */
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
    // Messages without a column, such as a number overflow, lose only the bracketed id; text with
    // neither is returned whole.
    auto id = what.find("] ");
    return id == std::string::npos ? what : what.substr(id + 2);
}

// Line and column of the character at `offset` (both from 1).
void Place(const std::string& text, std::size_t offset, JsonText::Error& error) {
    std::size_t end = std::min(offset, text.size());
    error.line = 1;
    error.column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
}

// Where the nesting first goes deeper than the limit: the offset of that bracket.
std::size_t TooDeepAt(const std::string& text) {
    // Scans raw text, so brackets inside strings must be skipped to keep the count equal to the
    // builder's.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // An escape hides the next character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 128, this returns the offset of the 129th bracket open at once.
            if (++depth > JsonText::kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// The library's tree builder, with a depth limit and every error kept with its offset instead
// of thrown.
template <class Json> class BoundedBuilder {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    // The false turns off the tree builder's own throwing, so errors can be kept here instead.
    explicit BoundedBuilder(Json& root) : dom_(root, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(typename Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(typename Json::number_float_t v, const typename Json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(typename Json::string_t& v) { return dom_.string(v); }
    bool binary(typename Json::binary_t& v) { return dom_.binary(v); }
    // Deeper() runs first: a container past the limit never reaches dom_, and returning false
    // makes the parser stop.
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool key(typename Json::string_t& v) { return dom_.key(v); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        failed_ = true;
        // A number too large is named where it starts; a syntax error where it broke.
        constexpr int kNumberOverflow = 406;
        // Positions count from 1. In "[1e999]" the number ends at position 6 and its token has 5
        // characters, so 6 - 5 + 1 = 2, where it starts.
        position_ =
            e.id == kNumberOverflow && token.size() < position ? position - token.size() + 1 : position;
        reason_ = Reason(e.what());
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    bool failed() const { return failed_; }
    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }

private:
    // Counts the container being opened; end_object and end_array take it off again, so depth_ is
    // the number of containers now open.
    bool Deeper() {
        if (++depth_ <= JsonText::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }

    Dom dom_;
    int depth_ = 0;
    bool tooDeep_ = false;
    bool failed_ = false;
    std::size_t position_ = 0;
    std::string reason_;
};

} // namespace

template <class Json> std::optional<Json> JsonText::ParseAs(const std::string& text, Error& error) {
    Json root;
    // The builder writes into root by reference, so root must be declared first and outlive it.
    // After a failure root may hold a partial tree, which is dropped.
    BoundedBuilder<Json> builder(root);
    bool ok = false;
    try {
        ok = Json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        // Errors the parser does not hand to the builder still must not end the game.
        error = {1, 1, Reason(e.what())};
        return std::nullopt;
    }
    if (ok && !builder.failed() && !builder.tooDeep()) return root;
    // The events for opening a container carry no position, so the text is scanned again to find
    // the bracket.
    if (builder.tooDeep()) {
        Place(text, TooDeepAt(text), error);
        error.reason = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        // The library's position counts from 1 and points just past the character that broke it.
        Place(text, builder.position() > 0 ? builder.position() - 1 : 0, error);
        error.reason = builder.failed() ? builder.reason() : "not a JSON value";
    }
    return std::nullopt;
}

// The template's body is in this file, so each Json type that callers use needs an instantiation
// here or it will not link.
template std::optional<nlohmann::json> JsonText::ParseAs<nlohmann::json>(const std::string&, Error&);
template std::optional<nlohmann::ordered_json> JsonText::ParseAs<nlohmann::ordered_json>(const std::string&,
                                                                                         Error&);

std::optional<nlohmann::json> JsonText::Parse(const std::string& text, const std::string& file,
                                              std::string& error) {
    Error e;
    auto j = ParseAs<nlohmann::json>(text, e);
    if (!j)
        error = file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) +
                ": invalid JSON: " + e.reason;
    return j;
}

std::optional<nlohmann::json> JsonText::Load(const std::string& path, std::string& file, std::string& error,
                                             bool& missing) {
    // Set before the file is opened, so the caller has the name even when the read fails.
    file = Resources::FilePath(path, ".json");
    std::ifstream in(file, std::ios::binary);
    // True whenever the file cannot be opened, whatever the cause. Binary mode keeps the bytes
    // unchanged, so error columns match the file.
    missing = !in;
    if (missing) {
        error = file + ": not found";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file arrives here as empty text and fails as invalid JSON, with missing still
    // false.
    return Parse(ss.str(), file, error);
}

std::string JsonText::TypeName(const nlohmann::json& j) {
    // Integers must be tested before numbers, because is_number() is true for them as well.
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "null";
}

} // namespace engine
