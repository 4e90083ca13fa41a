/*
 * Records vibrations by name in a shared list and, when a rumble function is set, plays them as a
 * strength and a length in milliseconds. The list grows until DrainVibrations empties it.
 */
#include "engine/device/Device.h"

#include <utility>

namespace engine {

void Device::Vibrate() {
    // Recorded ahead of the rumble test, so the list fills without a controller too.
    vibrations_.emplace_back("Vibrate");
    if (rumble_) rumble_(0.8f, 200);
}

void Device::Haptic(HapticType type) {
    vibrations_.emplace_back(HapticName(type));
    if (!rumble_) return;
    // Failure and HeavyImpact share the strength 0.9 and differ in length, 150 against 60 ms.
    switch (type) {
    case HapticType::Selection:
        rumble_(0.2f, 20);
        break;
    case HapticType::LightImpact:
        rumble_(0.3f, 30);
        break;
    case HapticType::MediumImpact:
        rumble_(0.5f, 40);
        break;
    case HapticType::HeavyImpact:
        rumble_(0.9f, 60);
        break;
    case HapticType::Success:
        rumble_(0.5f, 80);
        break;
    case HapticType::Warning:
        rumble_(0.7f, 100);
        break;
    case HapticType::Failure:
        rumble_(0.9f, 150);
        break;
    }
}

const char* Device::HapticName(HapticType type) {
    switch (type) {
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::Failure:
        return "Failure";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    }
    // Reached only by a value outside the enum.
    return "";
}

std::vector<std::string> Device::DrainVibrations() {
    // Leaves an empty list behind, so each vibration is handed out once.
    return std::exchange(vibrations_, {});
}

} // namespace engine
