#pragma once

#include <cstdint>

// The play state shared by all play-field code: input, the clock and the props act only while
// the level is being played.
enum class GameState : int32_t { Main = 0, Playing = 1, Pause = 2, Result = 3 };
