#include "engine/window/CanvasRenderer.h"

#include "engine/window/Texture.h"

#include <algorithm>
#include <cmath>
#include <epoxy/gl.h>

namespace engine {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uToNdc;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos * uToNdc - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";

// Where a ray from the centre of the unit square at `degrees` leaves it.
Vec2 SquareEdge(float degrees) {
    float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

} // namespace

CanvasQuad CanvasQuad::Rect(Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture) {
    CanvasQuad q;
    q.texture = std::move(texture);
    q.bottomLeft = min;
    q.bottomRight = {max.x, min.y};
    q.topLeft = {min.x, max.y};
    q.color = color;
    return q;
}

CanvasRenderer::CanvasRenderer() : program_("canvas", kVertex, kFragment), white_(Texture::White()) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
}

CanvasRenderer::~CanvasRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::Begin(const CanvasViewport& viewport) {
    viewport_ = viewport;
    vertices_.clear();
    commands_.clear();
    clips_.clear();
}

void CanvasRenderer::PushClip(Vec2 min, Vec2 max) {
    Vec2 a = viewport_.ToPixel(min), b = viewport_.ToPixel(max);
    Clip c{static_cast<int>(std::floor(std::min(a.x, b.x))), static_cast<int>(std::floor(std::min(a.y, b.y))),
           static_cast<int>(std::ceil(std::max(a.x, b.x))), static_cast<int>(std::ceil(std::max(a.y, b.y)))};
    if (!clips_.empty()) {
        const Clip& p = clips_.back();
        c = {std::max(c.x0, p.x0), std::max(c.y0, p.y0), std::min(c.x1, p.x1), std::min(c.y1, p.y1)};
    }
    c.x1 = std::max(c.x1, c.x0);
    c.y1 = std::max(c.y1, c.y0);
    clips_.push_back(c);
}

void CanvasRenderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void CanvasRenderer::AddTriangle(const CanvasQuad& q, const Vec2 (&f)[3], const Vec2 (&uv)[3]) {
    Vec2 ax = q.bottomRight - q.bottomLeft, ay = q.topLeft - q.bottomLeft;
    for (int i = 0; i < 3; ++i) {
        Vec2 p = q.bottomLeft + ax * f[i].x + ay * f[i].y;
        vertices_.push_back({p.x, p.y, uv[i].x, 1 - uv[i].y, q.color.r, q.color.g, q.color.b, q.color.a});
    }
}

void CanvasRenderer::AddPiece(const CanvasQuad& q, Vec2 f0, Vec2 f1, Vec2 uv0, Vec2 uv1) {
    if (f1.x <= f0.x || f1.y <= f0.y) return;
    AddTriangle(q, {f0, {f1.x, f0.y}, f1}, {uv0, {uv1.x, uv0.y}, uv1});
    AddTriangle(q, {f0, f1, {f0.x, f1.y}}, {uv0, uv1, {uv0.x, uv1.y}});
}

void CanvasRenderer::AddSliced(const CanvasQuad& q) {
    const Texture& t = q.texture ? *q.texture : *white_;
    float w = (q.bottomRight - q.bottomLeft).Length(), h = (q.topLeft - q.bottomLeft).Length();
    if (w <= 0 || h <= 0) return;
    float l = q.border[0] * q.borderScale, b = q.border[1] * q.borderScale;
    float r = q.border[2] * q.borderScale, top = q.border[3] * q.borderScale;
    // Borders that do not fit shrink together, as a small button keeps its round ends.
    float sx = l + r > w ? w / (l + r) : 1, sy = b + top > h ? h / (b + top) : 1;
    const float fx[] = {0, l * sx / w, 1 - r * sx / w, 1};
    const float fy[] = {0, b * sy / h, 1 - top * sy / h, 1};
    const float ux[] = {0, q.border[0] / static_cast<float>(t.width()),
                        1 - q.border[2] / static_cast<float>(t.width()), 1};
    const float uy[] = {0, q.border[1] / static_cast<float>(t.height()),
                        1 - q.border[3] / static_cast<float>(t.height()), 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            AddPiece(q, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]}, {ux[i], uy[j]}, {ux[i + 1], uy[j + 1]});
}

void CanvasRenderer::AddRadial(const CanvasQuad& q) {
    float sweep = Clamp01(q.fillAmount) * 360.0f;
    if (sweep <= 0) return;
    const float startAngles[] = {-90, 0, 90, 180};
    float start = startAngles[std::clamp(q.fillOrigin, 0, 3)];
    float dir = q.fillClockwise ? -1.0f : 1.0f;
    // The sector's outline: its two edges and the square's corners between them.
    std::vector<float> angles{start};
    for (float corner = -315; corner < 720; corner += 90) {
        float along = (corner - start) * dir;
        if (along > 0 && along < sweep) angles.push_back(corner);
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) * dir < (b - start) * dir; });
    angles.push_back(start + dir * sweep);
    const Vec2 c{0.5f, 0.5f};
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        Vec2 a = SquareEdge(angles[i]), b = SquareEdge(angles[i + 1]);
        AddTriangle(q, {c, a, b}, {c, a, b});
    }
}

void CanvasRenderer::Draw(const CanvasQuad& q) {
    if (q.color.a <= 0) return;
    size_t first = vertices_.size();
    float amount = Clamp01(q.fillAmount);
    bool sliced = q.border[0] > 0 || q.border[1] > 0 || q.border[2] > 0 || q.border[3] > 0;
    if (q.filled && q.fillMethod == FillMethod::Radial360) {
        AddRadial(q);
    } else if (q.filled && q.fillMethod == FillMethod::Horizontal) {
        Vec2 lo = q.fillOrigin == 1 ? Vec2{1 - amount, 0} : Vec2{0, 0};
        Vec2 hi = q.fillOrigin == 1 ? Vec2{1, 1} : Vec2{amount, 1};
        AddPiece(q, lo, hi, lo, hi);
    } else if (q.filled && q.fillMethod == FillMethod::Vertical) {
        Vec2 lo = q.fillOrigin == 1 ? Vec2{0, 1 - amount} : Vec2{0, 0};
        Vec2 hi = q.fillOrigin == 1 ? Vec2{1, 1} : Vec2{1, amount};
        AddPiece(q, lo, hi, lo, hi);
    } else if (sliced) {
        AddSliced(q);
    } else {
        AddPiece(q, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    }
    size_t count = vertices_.size() - first;
    if (count == 0) return;
    const std::shared_ptr<Texture>& tex = q.texture ? q.texture : white_;
    bool clipped = !clips_.empty();
    Clip clip = clipped ? clips_.back() : Clip{};
    if (!commands_.empty()) {
        Command& last = commands_.back();
        if (last.texture == tex && last.clipped == clipped && (!clipped || last.clip == clip)) {
            last.count += count;
            return;
        }
    }
    commands_.push_back({tex, clipped, clip, first, count});
}

void CanvasRenderer::End() {
    drawCalls_ = 0;
    if (commands_.empty()) return;
    glViewport(0, 0, viewport_.pixelWidth, viewport_.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uToNdc"), 2 * viewport_.scale / static_cast<float>(viewport_.pixelWidth),
                2 * viewport_.scale / static_cast<float>(viewport_.pixelHeight));
    glUniform1i(program_.Uniform("uTex"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Command& c : commands_) {
        if (c.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.clip.x0, c.clip.y0, c.clip.x1 - c.clip.x0, c.clip.y1 - c.clip.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        c.texture->Bind(0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

} // namespace engine
