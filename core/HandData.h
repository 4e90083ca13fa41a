/*
 * Pairs an avatar's id with its sprite text and binds both by key.
 */
#pragma once

#include "engine/scene/Reflection.h"

#include <string>

// A leaderboard avatar picture.
struct HandData {
    int id = 0;
    std::string sprite;
    static void Reflect(engine::Fields<HandData>& f) {
        f.Add("id", &HandData::id).Add("sprite", &HandData::sprite);
    }
};
