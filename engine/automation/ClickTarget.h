#pragma once

#include "engine/math/Math.h"

#include <string>
#include <variant>

namespace engine {

class Scene;

// Where the script's `click TARGET` taps: the centre of an active button, named by
//   - a scene path ("/Canvas/UI_Main/Start_Btn"),
//   - `Component.field`, the reference field of a live component that holds the button's object
//     ("UI_Main.m_StartGame_Btn_Obj"),
//   - or an object name (the topmost active one when several share it).
// Gives the point in canvas units, or why there is nothing to click: no such object, hidden,
// not a button, or covered by another widget at its centre so a player could not press it.
std::variant<Vec2, std::string> FindClickPoint(Scene& scene, const std::string& target);

} // namespace engine
