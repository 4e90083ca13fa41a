#pragma once

namespace engine {
class GameHost;
}

// The game's start-up on a fresh host, the same for the window and the headless run.
bool GameStartup(engine::GameHost& host);
