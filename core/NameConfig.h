#pragma once

#include <vector>

#include "core/NameData.h"

// The leaderboard name file.
struct NameConfig {
    std::vector<NameData> names;
};
