/*
 * Holds the level records read from the "levels" list of a content file.
 */
#pragma once

#include "core/LevelData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The level file.
struct LevelConfig {
    std::vector<LevelData> levels;
    static void Reflect(engine::Fields<LevelConfig>& f) { f.Add("levels", &LevelConfig::levels); }
};
