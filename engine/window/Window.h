#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/window/PartPresent.h"
#include "engine/window/WindowSize.h"

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

// What the window reports between frames; positions are in drawable pixels, origin top left.
struct WindowEvent {
    enum class Kind {
        None,
        Quit,
        PointerDown,
        PointerMove,
        PointerUp,
        Key,
        FocusLost,
        FocusGained,
        Hidden,
        Shown,
        Exposed,
        ControllersChanged,
        Resized
    };
    Kind kind = Kind::None;
    Vec2 pixel{};
    std::string key; // SDL's key name, "Escape", "Space", "A", ...
};

// The desktop window with its OpenGL 3.3 core context. One at a time; the only owner of SDL's
// video subsystem.
class Window {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Heap Hunt";
        bool vsync = true;
    };

    // None when there is no display or no suitable GL context; the reason is logged.
    static std::unique_ptr<Window> Open(const Options& options);
    // Whether the environment names a display (X11, Wayland) or a video driver chosen by hand.
    static bool HasDisplay();
    // Windows open off screen, without trying a display first (runs that only take pictures).
    static void DrawOffscreen();
    // The part of the main display windows may use (less panels and docks); none when unknown.
    static std::optional<WindowSize> UsableDisplayArea();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // In screen units, as the player sizes it (drawable pixels may be more on a dense display).
    WindowSize size() const;
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // "x11", "wayland", "offscreen", ...
    std::string videoDriver() const;
    std::string glRenderer() const;

    // The picture in the title bar and task switcher (RGBA, rows from the top).
    void SetIcon(int width, int height, const unsigned char* rgba);

    // Takes the next pending event; false when there is none.
    bool Poll(WindowEvent& event);
    // Blocks until an event arrives or `milliseconds` pass; the event stays for Poll.
    void WaitForEvent(int milliseconds = 100);
    void Swap();
    // Whether PresentPart can show a part of the back buffer without a swap; the back buffer
    // then still holds the whole frame.
    bool CanPresentPart() const { return part_ && part_->available(); }
    // Shows `part` (GL pixels, origin bottom left) of the back buffer on screen.
    void PresentPart(const Rect& part);

private:
    Window() = default;
    void RefreshDrawableSize();
    bool Translate(const void* sdlEvent, WindowEvent& out);
    Vec2 ToDrawable(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool pointerHeld_ = false;
    long long activeFinger_ = -1;
    std::unique_ptr<PartPresent> part_;
};

} // namespace engine
