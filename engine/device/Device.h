#pragma once

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace engine {

// The seven haptic patterns of the haptics kit.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// What the device offers: screen size, system language, network, keep-awake, vibration.
// Vibrations are recorded for tests and the script driver; the window front end also plays
// them on a connected controller's rumble.
class Device {
public:
    static int screenWidth() { return width_; }
    static int screenHeight() { return height_; }
    static void SetScreenSize(int w, int h) {
        width_ = w;
        height_ = h;
    }
    // Window pixels along the bottom taken by the platform (an ad banner); the canvas and the
    // 3D view use the rest.
    static int bottomInset() { return bottomInset_; }
    static void SetBottomInset(int pixels) { bottomInset_ = pixels < 0 ? 0 : pixels; }
    // The language as the OS names it ("English", "Japanese", "ChineseSimplified", ...).
    static const std::string& systemLanguage() { return language_; }
    static void SetSystemLanguage(const std::string& l) { language_ = l; }
    static bool networkReachable() { return reachable_; }
    static void SetNetworkReachable(bool r) { reachable_ = r; }
    static bool keepAwake() { return keepAwake_; }
    static void SetKeepAwake(bool k) { keepAwake_ = k; }

    static void Vibrate();
    static void Haptic(HapticType type);
    static const char* HapticName(HapticType type);
    // What vibrated since the last drain: "Vibrate" or a haptic name.
    static std::vector<std::string> DrainVibrations();
    // The front end's rumble, when a controller is present.
    using RumbleFn = void (*)(float strength, int milliseconds);
    static void SetRumble(RumbleFn fn) { rumble_ = fn; }

private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline int bottomInset_ = 0;
    static inline std::string language_ = "English";
    static inline bool reachable_ = true;
    static inline bool keepAwake_ = false;
    static inline std::vector<std::string> vibrations_;
    static inline RumbleFn rumble_ = nullptr;
};

} // namespace engine
