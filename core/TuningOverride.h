#pragma once

#include "core/ContentChecker.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The optional file "Config/Tuning" turns switches of the tuning table without a rebuild, for
// instance {"isOpen_Shop": 0} to show the shop, or {"levelTimePercent": 120} to give every
// level a fifth more time (a playtest arm). A value it does not name keeps the table's.
struct TuningOverride {
    static constexpr int kAbsent = -1;
    int isOpen_Shop = kAbsent;
    int isOpen_Rank = kAbsent;
    int levelTimePercent = kAbsent;
    // The clock is never cut below a quarter nor stretched beyond four times.
    static constexpr int kLeastTimePercent = 25;
    static constexpr int kMostTimePercent = 400;

    static void Reflect(engine::Fields<TuningOverride>& f) {
        f.Add("isOpen_Shop", &TuningOverride::isOpen_Shop)
            .Add("isOpen_Rank", &TuningOverride::isOpen_Rank)
            .Add("levelTimePercent", &TuningOverride::levelTimePercent);
    }

    static constexpr const char* Url = "Config/Tuning";
    // Puts the table's values back, then applies the file when there is one.
    static void Apply();
    // A file that does not parse, a switch set to anything but 0 or 1, or a percentage out of range.
    static std::vector<ContentIssue> Check();
};
