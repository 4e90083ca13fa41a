/*
 * Owns the SDL window with its OpenGL context and turns SDL events into WindowEvents. Open builds
 * the parts in a fixed order: hints and video, GL attributes, window, context, then the part
 * presenter. Poll feeds queued events to Translate, which drops those of no interest and keeps the
 * pointer state, so one mouse press or one finger drives the pointer at a time. Pointer positions
 * are scaled by the drawable size that RefreshDrawableSize last stored, so that must be renewed
 * whenever the window changes size.
 */
#include "engine/window/Window.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <cmath>
#include <cstdlib>
#include <epoxy/gl.h>

// Under the leak checker: SDL's session bus connection is freed by nobody.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its exact name, hence the C linkage outside the namespace.
    return "leak:libdbus-1.so\n";
}

namespace engine {

std::unique_ptr<Window> Window::Open(const Options& options) {
    // Touch is read from finger events; SDL's synthesized mouse events would double each press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // From here on an early return destroys the half-built Window, whose destructor checks each
    // handle before releasing it.
    std::unique_ptr<Window> w(new Window());
    w->window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Log::Error(std::string("window: cannot create: ") + SDL_GetError());
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Log::Error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    // Needs the context made current by SDL_GL_CreateContext. The version reads as ten times the
    // major number plus the minor, so 33 is 3.3.
    if (epoxy_gl_version() < 33) {
        Log::Error("window: OpenGL 3.3 is required");
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->part_ = std::make_unique<PartPresent>(w->window_);
    SDL_SetWindowMinimumSize(w->window_, 180, 320);
    // Without this first reading the drawable size would stay 0 x 0, and pointer positions with
    // it, until a resize event came.
    w->RefreshDrawableSize();
    Log::Info("window: " + w->videoDriver() + ", " + w->glRenderer() + ", " +
              std::to_string(w->drawableWidth_) + "x" + std::to_string(w->drawableHeight_));
    return w;
}

bool Window::HasDisplay() {
    // One variable that is set and not empty is enough; whether a display answers there shows only
    // in Open.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

void Window::DrawOffscreen() {
    // SDL reads the hint when video starts, so this must come before UsableDisplayArea as well as
    // Open.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

std::optional<WindowSize> Window::UsableDisplayArea() {
    // May run before Open. SDL counts subsystem starts, so Open can start video again.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::nullopt;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return std::nullopt;
    return WindowSize{usable.w, usable.h};
}

WindowSize Window::size() const {
    WindowSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Window::~Window() {
    // The context goes first, while the window it was made for still exists.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video subsystem stays up to the end of the process: quitting it unloads the GL
    // driver, whose own allocations then read as leaks, and a later window needs it again.
}

std::string Window::videoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

std::string Window::glRenderer() const {
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL gives null when no context is current, and a std::string must not be built from null.
    return r ? r : "";
}

void Window::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

// Scales from screen units to pixels: in a window 540 wide with a drawable 1080 wide, x = 100
// becomes 200. A zero window size is read as 1 to avoid dividing by zero.
Vec2 Window::ToDrawable(float windowX, float windowY) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {windowX * static_cast<float>(drawableWidth_) / static_cast<float>(ww > 0 ? ww : 1),
            windowY * static_cast<float>(drawableHeight_) / static_cast<float>(wh > 0 ? wh : 1)};
}

bool Window::Poll(WindowEvent& event) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (Translate(&e, event)) return true;
    return false;
}

void Window::WaitForEvent(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::PresentPart(const Rect& part) {
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    // Both edges are rounded and the size is taken from their difference, so neighbouring parts
    // meet without a gap. With x 10.4 and width 5.4 the edges are 10 and 16, giving 6; rounding
    // the width alone would give 5 and lose a column.
    int x = px(part.x), y = px(part.y);
    part_->Show(x, y, px(part.x + part.width) - x, px(part.y + part.height) - y);
}

void Window::SetIcon(int width, int height, const unsigned char* rgba) {
    // The surface only borrows the caller's pixels, so freeing it leaves them alone; the cast is
    // there for SDL's signature, which takes no const.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);
    SDL_FreeSurface(s);
}

bool Window::Translate(const void* sdlEvent, WindowEvent& out) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    out = {};
    using K = WindowEvent::Kind;
    switch (e.type) {
    case SDL_QUIT:
        out.kind = K::Quit;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        // The mouse is ignored while a finger drives the pointer, and SDL_FINGERDOWN below does
        // the reverse, so presses from the two cannot interleave.
        if (e.button.button != SDL_BUTTON_LEFT || activeFinger_ >= 0) return false;
        pointerHeld_ = true;
        out.kind = K::PointerDown;
        out.pixel = ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        // Without a recorded press there is no release to report: a button that went down during a
        // touch gives no PointerUp of its own.
        if (e.button.button != SDL_BUTTON_LEFT || !pointerHeld_ || activeFinger_ >= 0) return false;
        pointerHeld_ = false;
        out.kind = K::PointerUp;
        out.pixel = ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (activeFinger_ >= 0) return false;
        out.kind = K::PointerMove;
        out.pixel = ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        return true;
    // The first finger down drives the pointer until it lifts; other fingers are ignored.
    case SDL_FINGERDOWN:
        if (activeFinger_ >= 0 || pointerHeld_) return false;
        activeFinger_ = static_cast<long long>(e.tfinger.fingerId);
        out.kind = K::PointerDown;
        // SDL gives finger positions as fractions of the window, so they scale straight to the
        // drawable without ToDrawable: 0.5 of 1080 is 540.
        out.pixel = {e.tfinger.x * static_cast<float>(drawableWidth_),
                     e.tfinger.y * static_cast<float>(drawableHeight_)};
        return true;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != activeFinger_) return false;
        out.kind = e.type == SDL_FINGERUP ? K::PointerUp : K::PointerMove;
        // Frees the pointer for the next finger to go down; one that was already resting on the
        // screen does not take over.
        if (e.type == SDL_FINGERUP) activeFinger_ = -1;
        out.pixel = {e.tfinger.x * static_cast<float>(drawableWidth_),
                     e.tfinger.y * static_cast<float>(drawableHeight_)};
        return true;
    case SDL_KEYDOWN:
        // A held key is reported once, at its first press.
        if (e.key.repeat) return false;
        out.kind = K::Key;
        out.key = SDL_GetKeyName(e.key.keysym.sym);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        out.kind = K::ControllersChanged;
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.kind = K::FocusLost;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.kind = K::FocusGained;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            out.kind = K::Hidden;
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            out.kind = K::Shown;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            out.kind = K::Exposed;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Renewed before the event is reported, so whoever handles Resized already reads the
            // new size.
            RefreshDrawableSize();
            out.kind = K::Resized;
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

} // namespace engine
