#pragma once

#include "engine/math/Rect.h"
#include "engine/window/ShaderProgram.h"

namespace engine {

// An offscreen picture with depth, at a size of its own: the 3D view drawn there is kept while
// nothing in it changes, and at a lower resolution it is stretched over its place in the window,
// while the canvas keeps every pixel.
class ScaledTarget {
public:
    ScaledTarget();
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Makes the picture width x height (kept while the size stays the same) and draws into it;
    // false when the picture was made anew, so what it showed is gone.
    bool Bind(int width, int height);
    // Stretches the picture smoothly over `to` (window pixels) in the window's framebuffer;
    // copies it pixel for pixel when the sizes match. Only the part inside `only` is written.
    void Present(const Rect& to) const { Present(to, to); }
    void Present(const Rect& to, const Rect& only) const;
    unsigned framebuffer() const { return fbo_; }

private:
    void Release();

    // Drawn as a quad rather than blitted: the blit's own shaders would be compiled on the
    // first frame, which a start waits for.
    ShaderProgram present_;
    unsigned vao_ = 0;
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

} // namespace engine
