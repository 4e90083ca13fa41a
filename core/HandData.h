#pragma once

#include <string>

// A leaderboard avatar picture.
struct HandData {
    int id = 0;
    std::string sprite;
};
