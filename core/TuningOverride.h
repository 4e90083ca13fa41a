#pragma once

#include "core/ContentChecker.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The optional file "Config/Tuning" turns switches of the tuning table without a rebuild, for
// instance {"isOpen_Shop": 0} to show the shop. A switch it does not name keeps the table's value.
struct TuningOverride {
    static constexpr int kAbsent = -1;
    int isOpen_Shop = kAbsent;
    int isOpen_Rank = kAbsent;

    static void Reflect(engine::Fields<TuningOverride>& f) {
        f.Add("isOpen_Shop", &TuningOverride::isOpen_Shop).Add("isOpen_Rank", &TuningOverride::isOpen_Rank);
    }

    static constexpr const char* Url = "Config/Tuning";
    // Puts the table's values back, then applies the file when there is one.
    static void Apply();
    // A file that does not parse, or a switch set to anything but 0 or 1.
    static std::vector<ContentIssue> Check();
};
