/*
 * Holds the display names read from the "names" list of a content file.
 */
#pragma once

#include "core/NameData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The leaderboard name file.
struct NameConfig {
    std::vector<NameData> names;
    static void Reflect(engine::Fields<NameConfig>& f) { f.Add("names", &NameConfig::names); }
};
