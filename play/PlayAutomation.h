#pragma once

#include "engine/math/Math.h"

#include <optional>

// What the play field adds to the automation driver: the `pick` and `startlevel` commands and
// the `gameState` and `play` sections of the snapshot.
void RegisterPlayAutomation();

namespace engine {
class GameHost;
}
// The screen point of a wanted model that a press there would grab, if one is on screen.
std::optional<engine::Vec2> FindPickPoint(engine::GameHost& host);
