#include "engine/window/ScaledTarget.h"

#include <cmath>
#include <epoxy/gl.h>

namespace engine {

ScaledTarget::~ScaledTarget() {
    Release();
}

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
    bool kept = fbo_ && width == width_ && height == height_;
    if (!kept) {
        Release();
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return kept;
}

void ScaledTarget::Present(const Rect& to, const Rect& only) const {
    if (only.width <= 0 || only.height <= 0) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    auto px = [](float v) { return static_cast<GLint>(std::lround(v)); };
    GLint x0 = px(to.x), y0 = px(to.y), x1 = px(to.x + to.width), y1 = px(to.y + to.height);
    bool same = x1 - x0 == width_ && y1 - y0 == height_;
    bool part = !(only == to);
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(px(only.x), px(only.y), px(only.width), px(only.height));
    }
    glBlitFramebuffer(0, 0, width_, height_, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    if (part) glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
