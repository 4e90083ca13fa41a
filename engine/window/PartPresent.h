#pragma once

struct SDL_Window;

namespace engine {

// Shows a part of the back buffer on screen without swapping, where the platform can (X11
// with GLX_MESA_copy_sub_buffer): the back buffer keeps the whole frame, so the next frame
// need only draw what changed and show that part.
class PartPresent {
public:
    // Needs the window's GL context current.
    explicit PartPresent(SDL_Window* window);
    bool available() const { return available_; }
    // GL pixels, origin bottom left.
    void Show(int x, int y, int width, int height) const;

private:
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    bool available_ = false;
};

} // namespace engine
