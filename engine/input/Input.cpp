/*
 * Collects pointer and key events in shared static state: edges and pressed keys pile up until
 * BeginFrame clears them, while the held flag and position carry over.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(const std::string& key) {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    keysDown_.clear();
}

void Input::PointerDown(Vec2 p) {
    position_ = p;
    down_ = true;
    held_ = true;
}

void Input::PointerMove(Vec2 p) {
    position_ = p;
}

void Input::PointerUp() {
    // A release with no press before it, as after Reset, raises no up edge.
    if (held_) up_ = true;
    held_ = false;
}

void Input::KeyPress(const std::string& key) {
    keysDown_.push_back(key);
}

void Input::Reset() {
    down_ = held_ = up_ = false;
    position_ = {};
    keysDown_.clear();
}

} // namespace engine
