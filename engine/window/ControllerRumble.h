#pragma once

namespace engine {

// Plays the device's vibrations on a connected game controller's rumble. One per window run;
// while it lives, Device's vibrations reach the first controller that is plugged in.
class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    // After a controller came or went: holds on to the first one there is.
    void Refresh();
};

} // namespace engine
