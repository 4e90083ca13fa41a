/*
 * Holds a snapshot value as a variant and converts it to and from the nlohmann JSON type, which
 * stays inside this file. Writing and parsing walk the whole tree recursively, one library node
 * for each value. type() is the variant's index cast to Type, so the enum and the variant's
 * alternatives must keep the same order. Set and Push build trees, while Get and Find hand out
 * pointers into them.
 */
#include "engine/automation/SnapshotValue.h"

#include "engine/resources/JsonText.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The library type is the ordered one, so members are written in the order they were inserted.
Json ToLibrary(const SnapshotValue& v) {
    switch (v.type()) {
    case SnapshotValue::Type::Null:
        return nullptr;
    case SnapshotValue::Type::Bool:
        return v.AsBool();
    case SnapshotValue::Type::Int:
        return v.AsInt();
    case SnapshotValue::Type::Double:
        return v.AsNumber();
    case SnapshotValue::Type::String:
        return v.AsString();
    case SnapshotValue::Type::Array: {
        Json a = Json::array();
        for (const auto& e : v.AsArray())
            a.push_back(ToLibrary(e));
        return a;
    }
    case SnapshotValue::Type::Object: {
        Json o = Json::object();
        for (const auto& [key, value] : v.AsObject())
            o[key] = ToLibrary(value);
        return o;
    }
    }
    return nullptr;
}

SnapshotValue FromLibrary(const Json& j) {
    switch (j.type()) {
    case Json::value_t::boolean:
        return j.get<bool>();
    case Json::value_t::number_integer:
        return j.get<int64_t>();
    // The parser stores integers without a minus sign as unsigned, so a plain 3 arrives here and
    // becomes an Int. Values up to 9223372036854775807 fit; larger ones turn into a double and may
    // lose their last digits.
    case Json::value_t::number_unsigned: {
        auto u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT64_MAX)) return static_cast<int64_t>(u);
        return static_cast<double>(u);
    }
    case Json::value_t::number_float:
        return j.get<double>();
    case Json::value_t::string:
        return j.get<std::string>();
    case Json::value_t::array: {
        SnapshotValue a = SnapshotValue::MakeArray();
        for (const auto& e : j)
            a.Push(FromLibrary(e));
        return a;
    }
    case Json::value_t::object: {
        SnapshotValue o = SnapshotValue::MakeObject();
        for (const auto& [key, value] : j.items())
            o.Set(key, FromLibrary(value));
        return o;
    }
    // Covers null, along with library kinds that have no counterpart here.
    default:
        return nullptr;
    }
}

// The whole step must be digits: "2" is an index, while "2x" and "-1" are not. A number too large
// for size_t is refused as well.
bool IsIndex(std::string_view s, size_t& index) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
    return ec == std::errc{} && end == s.data() + s.size();
}

} // namespace

SnapshotValue::SnapshotValue(float f) {
    // A plain cast would turn 0.1f into 0.10000000149011612. Writing the shortest text that reads
    // back as the same float gives "0.1", and parsing that as a double gives 0.1. One byte is held
    // back for the terminator strtod needs.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, f);
    *end = '\0';
    v_ = ec == std::errc{} ? std::strtod(buf, nullptr) : static_cast<double>(f);
}

// Throws std::bad_variant_access when the value is not a number, so callers test IsNumber first.
double SnapshotValue::AsNumber() const {
    if (type() == Type::Int) return static_cast<double>(AsInt());
    return std::get<double>(v_);
}

SnapshotValue& SnapshotValue::Set(const std::string& key, SnapshotValue value) {
    // Any other kind of value, null included, is dropped and replaced by an empty object.
    if (!std::holds_alternative<Object>(v_)) v_ = Object{};
    auto& members = std::get<Object>(v_);
    for (auto& m : members)
        if (m.first == key) {
            m.second = std::move(value);
            return *this;
        }
    members.emplace_back(key, std::move(value));
    return *this;
}

// The pointer leads into this object's storage, and a later Set that appends a key can invalidate
// it.
const SnapshotValue* SnapshotValue::Get(std::string_view key) const {
    if (type() != Type::Object) return nullptr;
    for (const auto& m : AsObject())
        if (m.first == key) return &m.second;
    return nullptr;
}

SnapshotValue& SnapshotValue::Push(SnapshotValue value) {
    // As in Set, a value that is not an array is replaced by an empty one first.
    if (!std::holds_alternative<Array>(v_)) v_ = Array{};
    std::get<Array>(v_).push_back(std::move(value));
    return *this;
}

// For "players.1.hp" the first step is a key, "1" an index if players is an array, and "hp" a key
// again; with no dot left, the result is returned. A step into a plain value such as a number
// gives none through Get. Keys that contain a dot cannot be reached.
const SnapshotValue* SnapshotValue::Find(std::string_view path) const {
    const SnapshotValue* at = this;
    while (at) {
        size_t dot = path.find('.');
        std::string_view step = path.substr(0, dot);
        size_t index = 0;
        if (at->type() == Type::Array)
            at = IsIndex(step, index) && index < at->AsArray().size() ? &at->AsArray()[index] : nullptr;
        else
            at = at->Get(step);
        if (dot == std::string_view::npos) return at;
        path.remove_prefix(dot + 1);
    }
    return nullptr;
}

bool SnapshotValue::operator==(const SnapshotValue& other) const {
    if (IsNumber() && other.IsNumber()) {
        // Kept apart from the double comparison so that large integers are compared exactly.
        if (type() == Type::Int && other.type() == Type::Int) return AsInt() == other.AsInt();
        return AsNumber() == other.AsNumber();
    }
    if (type() == Type::Object && other.type() == Type::Object) {
        // Key order carries no meaning in a comparison.
        if (AsObject().size() != other.AsObject().size()) return false;
        // With equal sizes, finding each key on the other side is enough as long as keys are
        // unique, which Set ensures.
        for (const auto& [key, value] : AsObject()) {
            const SnapshotValue* theirs = other.Get(key);
            if (!theirs || !(value == *theirs)) return false;
        }
        return true;
    }
    // Variants of different types are unequal, and arrays are compared element by element through
    // this same operator, so [2] equals [2.0].
    return v_ == other.v_;
}

std::string SnapshotValue::ToJson() const {
    // dump writes NaN and infinity as null and throws on text that is not valid UTF-8; in a
    // script, RunLine reports that throw as a failed line.
    return ToLibrary(*this).dump();
}

std::optional<SnapshotValue> SnapshotValue::ParseJson(const std::string& text, std::string* error) {
    JsonText::Error e;
    auto j = JsonText::ParseAs<Json>(text, e);
    if (!j) {
        if (error)
            *error =
                "line " + std::to_string(e.line) + ", column " + std::to_string(e.column) + ": " + e.reason;
        return std::nullopt;
    }
    return FromLibrary(*j);
}

} // namespace engine
