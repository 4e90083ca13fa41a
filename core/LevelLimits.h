#pragma once

#include "core/LevelData.h"

#include <optional>
#include <string>
#include <vector>

// Upper bounds of a level record: far above every shipped level (176 models on a 7 x 14 grid at
// most), low enough that a mistyped number can neither exhaust memory nor overflow a count.
struct LevelLimits {
    static constexpr int kMaxModels = 1000;  // models of one level, every kind together
    static constexpr int kMaxGridSide = 50;  // rows, or columns, of the placement grid
    static constexpr double kMaxScale = 100; // model scale

    struct Breach {
        std::string field;
        std::string message;
    };
    // The first bound the record breaks, given its "/" count lists already split; none when the
    // record keeps them all.
    static std::optional<Breach> Check(const LevelData& d, const std::vector<int>& modelNums,
                                       const std::vector<int>& targetNums);
};
