/*
 * Picks the window's opening size by exact 9 x 16 steps unless a usable size was already chosen.
 */
#include "engine/window/WindowSize.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kShare = 0.85;
constexpr int kMinimumStep = 20; // 180 x 320
} // namespace

WindowSize FitPortrait(int usableWidth, int usableHeight) {
    // On 1920 x 1080 the height allows 918 / 16 = 57 steps and the width 1632 / 9 = 181, so the
    // window becomes 513 x 912.
    int step =
        std::min(static_cast<int>(usableHeight * kShare) / 16, static_cast<int>(usableWidth * kShare) / 9);
    step = std::max(step, kMinimumStep);
    return {9 * step, 16 * step};
}

WindowSize ChooseWindowSize(std::optional<WindowSize> asked, std::optional<WindowSize> remembered,
                            int usableWidth, int usableHeight) {
    // Taken as it is, without a check against the display.
    if (asked) return *asked;
    if (remembered && remembered->width >= 180 && remembered->height >= 320 &&
        remembered->width <= usableWidth && remembered->height <= usableHeight)
        return *remembered;
    return FitPortrait(usableWidth, usableHeight);
}

} // namespace engine
