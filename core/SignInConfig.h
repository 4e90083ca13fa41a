#pragma once

#include <vector>

#include "core/SignInData.h"

// The sign-in file.
struct SignInConfig {
    std::vector<SignInData> signin;
};
