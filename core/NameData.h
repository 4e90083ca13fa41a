#pragma once

#include <string>

// A rival's display name on the leaderboard.
struct NameData {
    int id = 0;
    std::string name;
};
