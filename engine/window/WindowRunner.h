#pragma once

#include "engine/automation/RunSettings.h"
#include "engine/window/WindowSize.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// How the window shows the game.
struct WindowSettings {
    // The size asked for on the command line; without one the window takes the size the player
    // last chose (kept in `settingsFile`) or the largest that fits the display.
    std::optional<WindowSize> size;
    std::filesystem::path settingsFile;
    // A shot of the frame at this many seconds of frames, written to `screenshotFile`, after
    // which the run ends; frames then step at a fixed 1/60 s so the shot is repeatable.
    double screenshotAt = -1;
    std::string screenshotFile;
    // Whether the device language comes from the OS locale (not when the command line set it).
    bool systemLanguage = true;
};

// Runs the game in a desktop window: real-time frames, mouse and touch as the pointer, focus
// loss and minimising as the app's pause, Escape or closing the window to quit. With a script,
// frames step at 1/60 s as headless and each is drawn; `screenshot FILE` writes the current
// frame and `realtime SECONDS` runs frames by the wall clock for a while. A frame that shows
// exactly what the window shows already is neither drawn nor presented. Answers 0, 1 when the window or the
// game cannot start or the script fails, 2 when the script cannot be read.
int RunWindowed(const RunSettings& run, const WindowSettings& window, const GameStartup& startup);

} // namespace engine
