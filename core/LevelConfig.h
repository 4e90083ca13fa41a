#pragma once

#include <vector>

#include "core/LevelData.h"

// The level file.
struct LevelConfig {
    std::vector<LevelData> levels;
};
