#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// One value of the automation snapshot: null, bool, integer, number, text, array or object.
// Objects keep their keys in insertion order so snapshots read the same every run.
class SnapshotValue {
public:
    using Array = std::vector<SnapshotValue>;
    using Member = std::pair<std::string, SnapshotValue>;
    using Object = std::vector<Member>;
    enum class Type { Null, Bool, Int, Double, String, Array, Object };

    SnapshotValue() = default;
    SnapshotValue(std::nullptr_t) {}
    SnapshotValue(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) SnapshotValue(T i) : v_(static_cast<int64_t>(i)) {}
    SnapshotValue(double d) : v_(d) {}
    // Game values are mostly floats: keep their shortest decimal form, so 0.1f reads 0.1.
    SnapshotValue(float f);
    SnapshotValue(const char* s) : v_(std::string(s)) {}
    SnapshotValue(std::string s) : v_(std::move(s)) {}
    SnapshotValue(Array a) : v_(std::move(a)) {}
    SnapshotValue(Object o) : v_(std::move(o)) {}
    static SnapshotValue MakeArray() { return SnapshotValue(Array{}); }
    static SnapshotValue MakeObject() { return SnapshotValue(Object{}); }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsNumber() const { return type() == Type::Int || type() == Type::Double; }
    bool AsBool() const { return std::get<bool>(v_); }
    int64_t AsInt() const { return std::get<int64_t>(v_); }
    double AsNumber() const;
    const std::string& AsString() const { return std::get<std::string>(v_); }
    const Array& AsArray() const { return std::get<Array>(v_); }
    const Object& AsObject() const { return std::get<Object>(v_); }

    // Object members: Set replaces a key in place or appends it; Get gives none when absent or
    // when this is not an object.
    SnapshotValue& Set(const std::string& key, SnapshotValue value);
    const SnapshotValue* Get(std::string_view key) const;
    // Array elements.
    SnapshotValue& Push(SnapshotValue value);
    // Follows "a.b.0.c": keys into objects, indexes into arrays; none when any step is missing.
    const SnapshotValue* Find(std::string_view path) const;

    // Deep equality; numbers compare by value, so 2 equals 2.0.
    bool operator==(const SnapshotValue& other) const;

    std::string ToJson() const;
    // Parses JSON text; on failure gives none and, when asked, the reason with its position.
    static std::optional<SnapshotValue> ParseJson(const std::string& text, std::string* error = nullptr);

private:
    std::variant<std::nullptr_t, bool, int64_t, double, std::string, Array, Object> v_;
};

} // namespace engine
