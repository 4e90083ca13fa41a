#pragma once

#include "engine/automation/RunSettings.h"

namespace engine {

// Runs the game without a window, frame by frame at 1/60 s: through the script when there is
// one, else until the frame limit or an interrupt (SIGINT, SIGTERM). Answers the exit code: 0,
// 1 when the game could not start or the script failed, 2 when the script cannot be read.
int RunHeadless(const RunSettings& settings, const GameStartup& startup);

} // namespace engine
