/*
 * Keeps an offscreen colour and depth picture and draws it into the window as a textured quad.
 * Bind makes the picture or reuses it and leaves its framebuffer bound for the caller to draw
 * into; Present then switches to the window's framebuffer and samples the colour texture. All
 * calls, the destructor's included, need the GL context current.
 */
#include "engine/window/ScaledTarget.h"

#include <cmath>
#include <epoxy/gl.h>

namespace engine {

namespace {

// Needs no vertex buffer: ids 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1), in the order
// of a triangle strip.
const char* kVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vUv = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 oColor;
void main() {
    oColor = texture(uPicture, vUv);
}
)";

} // namespace

ScaledTarget::ScaledTarget() : present_("scaled view", kVertex, kFragment) {
    // A core profile draws only with a vertex array bound, even one without attributes.
    glGenVertexArrays(1, &vao_);
}

ScaledTarget::~ScaledTarget() {
    Release();
    glDeleteVertexArrays(1, &vao_);
}

void ScaledTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let Release run again harmlessly and make the next Bind build anew.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool ScaledTarget::Bind(int width, int height) {
    bool kept = fbo_ && width == width_ && height == height_;
    if (!kept) {
        Release();
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // There is only one level; without this limit a mipmapping filter would find the texture
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Keeps linear filtering at the rim from mixing in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        width_ = width;
        height_ = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return kept;
}

void ScaledTarget::Present(const Rect& to, const Rect& only) const {
    if (only.width <= 0 || only.height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    auto px = [](float v) { return static_cast<GLint>(std::lround(v)); };
    // Edges are rounded rather than the width, so adjoining areas meet: x 10.4 and width 100.3
    // cover pixels 10 to 111.
    GLint x0 = px(to.x), y0 = px(to.y), x1 = px(to.x + to.width), y1 = px(to.y + to.height);
    bool same = x1 - x0 == width_ && y1 - y0 == height_;
    glEnable(GL_SCISSOR_TEST);
    glScissor(px(only.x), px(only.y), px(only.width), px(only.height));
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // These three stay off on return; only the scissor test and the viewport are put back.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    present_.Use();
    glUniform1i(present_.Uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    GLint filter = same ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

} // namespace engine
