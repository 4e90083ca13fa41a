/*
 * Holds the day rewards read from the "signin" list of a content file.
 */
#pragma once

#include "core/SignInData.h"
#include "engine/scene/Reflection.h"

#include <vector>

// The sign-in file.
struct SignInConfig {
    std::vector<SignInData> signin;
    static void Reflect(engine::Fields<SignInConfig>& f) { f.Add("signin", &SignInConfig::signin); }
};
