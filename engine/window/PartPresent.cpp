/*
 * Copies a rectangle of the back buffer to the window through GLX, once the constructor has found
 * that the window, the current context and the extension allow it; otherwise Show does nothing.
 */
#include "engine/window/PartPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace engine {

PartPresent::PartPresent(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be set before the call
    // below.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // SDL may have made the context through EGL instead, which this cannot copy from.
    if (!glXGetCurrentContext()) return;
    Display* display = info.info.x11.display;
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return;
    display_ = display;
    drawable_ = info.info.x11.window;
    available_ = true;
#else
    (void)window;
#endif
}

void PartPresent::Show(int x, int y, int width, int height) const {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (available_ && width > 0 && height > 0)
        glXCopySubBufferMESA(static_cast<Display*>(display_), drawable_, x, y, width, height);
#else
    (void)x, (void)y, (void)width, (void)height;
#endif
}

} // namespace engine
