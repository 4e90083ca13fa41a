#pragma once

#include <string>
#include <vector>

// The reward of one sign-in day.
struct SignInData {
    int id = 0;
    std::vector<int> itemType;
    std::vector<std::string> num;
};
