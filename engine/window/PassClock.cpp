/*
 * Adds up the time between marks for each pass, waiting for the GPU at each mark so its work is
 * counted.
 */
#include "engine/window/PassClock.h"

#include <epoxy/gl.h>

namespace engine {

void PassClock::Start() {
    if (!enabled_) return;
    glFinish();
    last_ = std::chrono::steady_clock::now();
}

void PassClock::Mark(Pass pass) {
    if (!enabled_) return;
    glFinish();
    auto now = std::chrono::steady_clock::now();
    seconds_[pass] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

} // namespace engine
