#pragma once

#include "engine/scene/Reflection.h"

#include <string>

// A rival's display name on the leaderboard.
struct NameData {
    int id = 0;
    std::string name;
    static void Reflect(engine::Fields<NameData>& f) {
        f.Add("id", &NameData::id).Add("name", &NameData::name);
    }
};
