/*
 * Compares a level record with the upper bounds in order: rows, columns, scale, then the total
 * number of models. The first breach ends the check, so a record with several faults reports one
 * at a time.
 */
#include "core/LevelLimits.h"

#include <sstream>

std::optional<LevelLimits::Breach> LevelLimits::Check(const LevelData& d, const std::vector<int>& modelNums,
                                                      const std::vector<int>& targetNums) {
    const std::string most = " (at most " + std::to_string(kMaxGridSide) + ")";
    if (d.modelRow > kMaxGridSide) return Breach{"modelRow", std::to_string(d.modelRow) + " rows" + most};
    if (d.modelCol > kMaxGridSide) return Breach{"modelCol", std::to_string(d.modelCol) + " columns" + most};
    if (d.modelScale > kMaxScale) {
        std::ostringstream scale;
        scale << "scale " << d.modelScale << " is above " << kMaxScale;
        return Breach{"modelScale", scale.str()};
    }
    // Summed wide, so the check itself cannot overflow.
    long long total = 0;
    // Counts of zero or less add nothing, so they cannot hide an excess: {-5, 600} and {500} total
    // 1100, a breach, while exactly 1000 passes.
    for (const auto* list : {&modelNums, &targetNums})
        for (int n : *list)
            total += n > 0 ? n : 0;
    if (total > kMaxModels)
        return Breach{"modelNums",
                      std::to_string(total) + " models (at most " + std::to_string(kMaxModels) + ")"};
    return std::nullopt;
}
