#pragma once

#include <vector>

#include "core/HandData.h"

// The leaderboard avatar file.
struct HandConfig {
    std::vector<HandData> hands;
};
