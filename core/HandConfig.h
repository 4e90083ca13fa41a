/*
 * Holds the avatar records read from the "hands" list of a content file.
 */
#pragma once

#include "core/HandData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The leaderboard avatar file.
struct HandConfig {
    std::vector<HandData> hands;
    static void Reflect(engine::Fields<HandConfig>& f) { f.Add("hands", &HandConfig::hands); }
};
