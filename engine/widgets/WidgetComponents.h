#pragma once

namespace engine {

// Makes the canvas and every widget nameable in scene files ("rect" is a RectTransform), with
// their enums by name.
void RegisterWidgetComponents();

} // namespace engine
