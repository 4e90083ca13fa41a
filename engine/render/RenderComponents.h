#pragma once

namespace engine {

// Makes the camera, light and renderers nameable in scene files, with their enums by name.
void RegisterRenderComponents();

} // namespace engine
