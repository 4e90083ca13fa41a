/*
 * Turns the three words of a condition into a SnapshotCheck and tests it against a snapshot. Parse
 * validates path, operator and value in that order and reports the first that is wrong, so a check
 * it returns is complete. Evaluate looks up the path, then uses deep equality for == and != and
 * Order for the rest.
 */
#include "engine/automation/SnapshotCheck.h"

#include <array>
#include <utility>

namespace engine {

namespace {

constexpr std::array<std::pair<const char*, SnapshotCheck::Op>, 6> kOps{{
    {"==", SnapshotCheck::Op::Equal},
    {"!=", SnapshotCheck::Op::NotEqual},
    {"<", SnapshotCheck::Op::Less},
    {"<=", SnapshotCheck::Op::LessEqual},
    {">", SnapshotCheck::Op::Greater},
    {">=", SnapshotCheck::Op::GreaterEqual},
}};

// -1, 0 or 1, or none when the two cannot be ordered.
std::optional<int> Order(const SnapshotValue& a, const SnapshotValue& b) {
    // Two integers are compared as integers, since a double cannot tell neighbours apart beyond
    // 2^53. A mixed pair such as 2 and 2.5 is compared as doubles.
    if (a.IsNumber() && b.IsNumber()) {
        if (a.type() == SnapshotValue::Type::Int && b.type() == SnapshotValue::Type::Int)
            return a.AsInt() < b.AsInt() ? -1 : (a.AsInt() > b.AsInt() ? 1 : 0);
        double x = a.AsNumber(), y = b.AsNumber();
        // Only NaN differs from itself, and it has no place in an order.
        if (x != x || y != y) return std::nullopt;
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.type() == SnapshotValue::Type::String && b.type() == SnapshotValue::Type::String) {
        // Text is ordered character by character, so "10" comes before "9".
        int c = a.AsString().compare(b.AsString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return std::nullopt;
}

// Refuses paths with an empty step, such as ".a", "a." or "a..b".
bool ValidPath(const std::string& path) {
    if (path.empty() || path.front() == '.' || path.back() == '.') return false;
    return path.find("..") == std::string::npos;
}

} // namespace

std::optional<SnapshotCheck> SnapshotCheck::Parse(const std::string& path, const std::string& op,
                                                  const std::string& value, std::string& error) {
    SnapshotCheck check;
    if (!ValidPath(path)) {
        error = "bad path \"" + path + "\"";
        return std::nullopt;
    }
    check.path_ = path;
    bool known = false;
    for (const auto& [text, o] : kOps)
        if (op == text) {
            check.op_ = o;
            known = true;
        }
    if (!known) {
        error = "bad operator \"" + op + "\" (one of == != < <= > >=)";
        return std::nullopt;
    }
    check.opText_ = op;
    std::string why;
    auto parsed = SnapshotValue::ParseJson(value, &why);
    if (!parsed) {
        error = "bad value " + value + ": " + why;
        return std::nullopt;
    }
    check.value_ = std::move(*parsed);
    return check;
}

SnapshotCheck::Result SnapshotCheck::Evaluate(const SnapshotValue& snapshot) const {
    const SnapshotValue* found = snapshot.Find(path_);
    // Returns before the operator is looked at, so != does not hold for a missing value either.
    if (!found) return {false, "(missing)"};
    Result r{false, found->ToJson()};
    if (op_ == Op::Equal)
        r.holds = *found == value_;
    else if (op_ == Op::NotEqual)
        r.holds = !(*found == value_);
    else if (auto order = Order(*found, value_)) {
        // When Order gives none, this switch is skipped and holds stays false.
        switch (op_) {
        case Op::Less:
            r.holds = *order < 0;
            break;
        case Op::LessEqual:
            r.holds = *order <= 0;
            break;
        case Op::Greater:
            r.holds = *order > 0;
            break;
        case Op::GreaterEqual:
            r.holds = *order >= 0;
            break;
        // Equal and NotEqual were dealt with above and do not get here.
        default:
            break;
        }
    }
    return r;
}

std::string SnapshotCheck::Condition() const {
    return opText_ + " " + value_.ToJson();
}

} // namespace engine
