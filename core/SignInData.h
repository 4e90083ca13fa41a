/*
 * Describes one day's reward as a list of item types and a list of amounts, the amounts being
 * text.
 */
#pragma once

#include "engine/scene/Reflection.h"

#include <string>
#include <vector>

// The reward of one sign-in day.
struct SignInData {
    int id = 0;
    std::vector<int> itemType;
    std::vector<std::string> num;
    static void Reflect(engine::Fields<SignInData>& f) {
        f.Add("id", &SignInData::id).Add("itemType", &SignInData::itemType).Add("num", &SignInData::num);
    }
};
