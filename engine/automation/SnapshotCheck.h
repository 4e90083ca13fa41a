#pragma once

#include "engine/automation/SnapshotValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A condition on the snapshot, "PATH OP VALUE" as the script's expect, until and while write it.
// == and != compare any values; the orderings compare two numbers or two texts and do not hold
// for anything else. A path that leads nowhere never holds.
class SnapshotCheck {
public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    struct Result {
        bool holds = false;
        std::string actual; // the value found as JSON, or "(missing)"
    };

    // On failure gives none and says why in `error`.
    static std::optional<SnapshotCheck> Parse(const std::string& path, const std::string& op,
                                              const std::string& value, std::string& error);

    Result Evaluate(const SnapshotValue& snapshot) const;
    const std::string& path() const { return path_; }
    // The snapshot's top key the path starts with.
    std::string_view section() const { return std::string_view(path_).substr(0, path_.find('.')); }
    // The wanted side alone, "== 3", for messages.
    std::string Condition() const;

private:
    std::string path_;
    Op op_ = Op::Equal;
    std::string opText_;
    SnapshotValue value_;
};

} // namespace engine
