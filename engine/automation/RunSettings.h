#pragma once

#include <functional>
#include <string>

namespace engine {

class GameHost;

// How a program runs the game, whether headless or in the window.
struct RunSettings {
    std::string script;        // a script file, "-" for standard input, empty for none
    long long frameLimit = -1; // without a script, stop after this many frames; -1 runs on
};

// The game's start-up on a fresh host: loads the main scene and registers what the game adds
// to the automation driver. Answers false when the game cannot start (it logs why).
using GameStartup = std::function<bool(GameHost&)>;

} // namespace engine
