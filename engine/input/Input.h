#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {

// Pointer (mouse or first touch) and key state of the current frame, in canvas units
// (1080 x 1920 reference, origin bottom left, y up). The window or the script driver feeds it
// between frames; BeginFrame clears the per-frame edges.
class Input {
public:
    static bool GetMouseButtonDown() { return down_; }
    static bool GetMouseButton() { return held_; }
    static bool GetMouseButtonUp() { return up_; }
    static Vec2 mousePosition() { return position_; }
    static bool GetKeyDown(const std::string& key);

    // Feeding, by the front end.
    static void BeginFrame();
    static void PointerDown(Vec2 p);
    static void PointerMove(Vec2 p);
    static void PointerUp();
    static void KeyPress(const std::string& key);
    static void Reset();

private:
    static inline bool down_ = false;
    static inline bool held_ = false;
    static inline bool up_ = false;
    static inline Vec2 position_{};
    static inline std::vector<std::string> keysDown_;
};

} // namespace engine
