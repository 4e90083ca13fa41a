#pragma once

#include <optional>

namespace engine {

// A window's size in screen units.
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The largest portrait window of the game's 9:16 shape that sits comfortably on a display with
// this usable area (at most 85 % of its height and of its width), in whole steps of 9 x 16 so
// the shape is exact; never smaller than the window's minimum of 180 x 320.
WindowSize FitPortrait(int usableWidth, int usableHeight);

// The size to open the window at: the one asked for on the command line, else the one the player
// last chose while it still fits the display, else the fitted one.
WindowSize ChooseWindowSize(std::optional<WindowSize> asked, std::optional<WindowSize> remembered,
                            int usableWidth, int usableHeight);

} // namespace engine
