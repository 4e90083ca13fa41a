/*
 * Gathers canvas triangles in memory and sends them to OpenGL in one upload. Between Begin and
 * End, Draw and DrawTriangles append to one vertex list, and Record covers what they added with a
 * new command or a longer last one, so commands follow the drawing order. End keeps a copy of the
 * batch, which SameAsLastDrawn and ChangedPart compare with the next one. Ask them before End,
 * since afterwards the batch would be compared with itself.
 */
#include "engine/window/CanvasRenderer.h"

#include "engine/device/Device.h"
#include "engine/widgets/Canvas.h"
#include "engine/window/Texture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <epoxy/gl.h>

namespace engine {

namespace {

// Adds the viewport's offset in canvas units, then scales to clip space, where the window runs
// from -1 to 1. The colour is multiplied by its alpha here because End blends with premultiplied
// colours.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uOffset;
uniform vec2 uToNdc;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4((aPos + uOffset) * uToNdc - 1.0, 0.0, 1.0);
}
)";

// The vertex colour arrives premultiplied and the blending does not apply alpha again, so the
// texture's colours have to be premultiplied too.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 oColor;
void main() {
    oColor = texture(uTex, vUv) * vColor;
}
)";

} // namespace

CanvasTarget CanvasTarget::Current() {
    CanvasTarget t;
    // At least one pixel, since End divides by the window's size.
    t.windowWidth = std::max(1, Device::screenWidth());
    t.windowHeight = std::max(1, Device::screenHeight());
    t.viewport = Canvas::viewportPixels();
    t.scale = Canvas::scale();
    return t;
}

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
    // These offsets count floats in Vertex: position at 0, texture coordinates at 2, colour at 4.
    // They and the locations 0 to 2 must change together with Vertex and the vertex shader.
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

// Forgets the current batch only; the copy of the last drawn one stays for the comparisons.
void CanvasRenderer::Begin(const CanvasTarget& target) {
    target_ = target;
    clip_.reset();
    vertices_.clear();
    commands_.clear();
}

void CanvasRenderer::SetClip(std::optional<Rect> clip) {
    if (!clip) {
        clip_.reset();
        return;
    }
    // Uses the target given to Begin, so Begin comes first. Rounding outwards keeps partly covered
    // pixels: 10.4 to 20.2 becomes 10 to 21.
    Vec2 a = target_.ToPixel(clip->min()), b = target_.ToPixel(clip->max());
    Clip c{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
           static_cast<int>(std::ceil(b.x)), static_cast<int>(std::ceil(b.y))};
    // An inverted rectangle becomes an empty one, because glScissor rejects negative sizes.
    c.x1 = std::max(c.x1, c.x0);
    c.y1 = std::max(c.y1, c.y0);
    clip_ = c;
}

void CanvasRenderer::Push(Vec2 p, Vec2 uv, Color c) {
    // Textures keep their top row first.
    vertices_.push_back({p.x, p.y, uv.x, 1 - uv.y, c.r, c.g, c.b, c.a});
}

void CanvasRenderer::Record(std::shared_ptr<Texture> texture, size_t first) {
    size_t count = vertices_.size() - first;
    if (count == 0) return;
    // The white texture leaves the vertex colour as it is, so plain colours share the one shader
    // and batch together.
    if (!texture) texture = white_;
    if (!commands_.empty()) {
        Command& last = commands_.back();
        // Only the last command may grow: joining an earlier one would change what covers what.
        // Its vertices end where the new ones start, so a larger count is enough.
        if (last.texture == texture && last.clip == clip_) {
            last.count += count;
            return;
        }
    }
    commands_.push_back({std::move(texture), clip_, first, count});
}

void CanvasRenderer::DrawTriangles(std::shared_ptr<Texture> texture, const std::vector<UIVertex>& vertices,
                                   Color color) {
    if (color.a <= 0) return;
    size_t first = vertices_.size();
    for (const UIVertex& v : vertices)
        Push(v.position, v.uv, color);
    Record(std::move(texture), first);
}

void CanvasRenderer::AddPiece(const CanvasQuad& q, Vec2 f0, Vec2 f1, Vec2 uv0, Vec2 uv1) {
    // f0 and f1 are fractions along the quad's two edges. A piece without extent is dropped, such
    // as the left column of a nine-slice with no left border.
    if (f1.x <= f0.x || f1.y <= f0.y) return;
    Vec2 ax = q.bottomRight - q.bottomLeft, ay = q.topLeft - q.bottomLeft;
    auto at = [&](Vec2 f) { return q.bottomLeft + ax * f.x + ay * f.y; };
    Vec2 p00 = at(f0), p10 = at({f1.x, f0.y}), p11 = at(f1), p01 = at({f0.x, f1.y});
    Vec2 t00 = uv0, t10{uv1.x, uv0.y}, t11 = uv1, t01{uv0.x, uv1.y};
    Push(p00, t00, q.color);
    Push(p10, t10, q.color);
    Push(p11, t11, q.color);
    Push(p00, t00, q.color);
    Push(p11, t11, q.color);
    Push(p01, t01, q.color);
}

void CanvasRenderer::Draw(const CanvasQuad& q) {
    if (q.color.a <= 0) return;
    size_t first = vertices_.size();
    const Texture& t = q.texture ? *q.texture : *white_;
    float w = (q.bottomRight - q.bottomLeft).Length(), h = (q.topLeft - q.bottomLeft).Length();
    bool sliced = std::any_of(q.border.begin(), q.border.end(), [](float b) { return b > 0; });
    // A quad without width or height goes this way too, as the slicing below divides by both.
    if (!sliced || w <= 0 || h <= 0) {
        AddPiece(q, {0, 0}, {1, 1}, {0, 0}, {1, 1});
    } else {
        float l = q.border[0] * q.borderScale, b = q.border[1] * q.borderScale;
        float r = q.border[2] * q.borderScale, top = q.border[3] * q.borderScale;
        // Borders that do not fit shrink together, as a small button keeps its round ends.
        float sx = l + r > w ? w / (l + r) : 1, sy = b + top > h ? h / (b + top) : 1;
        auto tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
        // Cuts as fractions of the quad: width 100 with borders of 20 gives 0, 0.2, 0.8, 1. At
        // width 30 the borders shrink by 0.75 and both inner cuts fall on 0.5, so the middle
        // column vanishes.
        const float fx[] = {0, l * sx / w, 1 - r * sx / w, 1};
        const float fy[] = {0, b * sy / h, 1 - top * sy / h, 1};
        // Cuts in the texture use the unscaled borders: 20 pixels of a texture 64 wide give 0.3125
        // and 0.6875.
        const float ux[] = {0, q.border[0] / tw, 1 - q.border[2] / tw, 1};
        const float uy[] = {0, q.border[1] / th, 1 - q.border[3] / th, 1};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                AddPiece(q, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]}, {ux[i], uy[j]}, {ux[i + 1], uy[j + 1]});
    }
    Record(q.texture, first);
}

bool CanvasRenderer::SameAsLastDrawn() const {
    // Two empty batches count as the same even when the target differs, as neither draws anything.
    if (commands_.empty() && drawnCommands_.empty()) return true;
    return target_ == drawnTarget_ && commands_ == drawnCommands_ && vertices_ == drawnVertices_;
}

std::optional<Rect> CanvasRenderer::ChangedPart() const {
    if (!(target_ == drawnTarget_) || commands_.size() != drawnCommands_.size() ||
        vertices_.size() != drawnVertices_.size())
        return std::nullopt;
    float lo[2] = {FLT_MAX, FLT_MAX}, hi[2] = {-FLT_MAX, -FLT_MAX};
    auto add = [&](const Vertex& v) {
        lo[0] = std::min(lo[0], v.x);
        lo[1] = std::min(lo[1], v.y);
        hi[0] = std::max(hi[0], v.x);
        hi[1] = std::max(hi[1], v.y);
    };
    for (size_t i = 0; i < commands_.size(); ++i) {
        const Command &now = commands_[i], &was = drawnCommands_[i];
        // With equal ranges, the same index means the same triangle in both lists, which the
        // comparison below relies on.
        if (now.first != was.first || now.count != was.count || now.clip != was.clip) return std::nullopt;
        // Another texture (a label's new text) changes all its triangles, else only those that moved.
        bool all = now.texture != was.texture;
        for (size_t t = now.first; t + 3 <= now.first + now.count; t += 3) {
            if (!all && std::equal(vertices_.begin() + static_cast<std::ptrdiff_t>(t),
                                   vertices_.begin() + static_cast<std::ptrdiff_t>(t + 3),
                                   drawnVertices_.begin() + static_cast<std::ptrdiff_t>(t)))
                continue;
            // Takes the old corners as well as the new, so the place a moved triangle left is
            // repainted too.
            for (size_t k = t; k < t + 3; ++k) {
                add(vertices_[k]);
                add(drawnVertices_[k]);
            }
        }
    }
    // The bounds were never touched, so nothing differs; an empty rectangle says so, while no
    // value means the place is unknown.
    if (lo[0] > hi[0]) return Rect{};
    // Canvas units to pixels, out to whole pixels and one more for the edges of triangles.
    Vec2 a = target_.ToPixel({lo[0], lo[1]}), b = target_.ToPixel({hi[0], hi[1]});
    // A span from 10.4 to 20.2 pixels becomes 9 to 22.
    Rect part =
        Rect::MinMax({std::floor(a.x) - 1, std::floor(a.y) - 1}, {std::ceil(b.x) + 1, std::ceil(b.y) + 1});
    return Rect::Intersect(
        part, {0, 0, static_cast<float>(target_.windowWidth), static_cast<float>(target_.windowHeight)});
}

void CanvasRenderer::End(const Rect* only) {
    drawCalls_ = 0;
    // Copied before the early return, so an empty batch also counts as drawn. The whole batch is
    // kept even when `only` limits the drawing, so the pixels outside it must still show the
    // previous frame.
    drawnTarget_ = target_;
    drawnVertices_ = vertices_;
    drawnCommands_ = commands_;
    if (commands_.empty()) return;
    glViewport(0, 0, target_.windowWidth, target_.windowHeight);
    // Depth test and face culling stay off after End; a 3D pass that follows has to turn on what
    // it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    // The shader adds the offset before scaling, so pixels are divided back into canvas units.
    // With scale 1.5, no offset and a window 1080 wide, x 360 gives 360 * 3 / 1080 - 1 = 0, the
    // middle.
    glUniform2f(program_.Uniform("uOffset"), target_.viewport.x / target_.scale,
                target_.viewport.y / target_.scale);
    glUniform2f(program_.Uniform("uToNdc"), 2 * target_.scale / static_cast<float>(target_.windowWidth),
                2 * target_.scale / static_cast<float>(target_.windowHeight));
    glUniform1i(program_.Uniform("uTex"), 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Command& c : commands_) {
        Clip bound{0, 0, target_.windowWidth, target_.windowHeight};
        if (c.clip) bound = *c.clip;
        if (only) {
            // Rounds to the nearest pixel, since a plain cast would turn 20.999 into 20 and lose a
            // column.
            auto px = [](float v) { return static_cast<int>(std::lround(v)); };
            bound = {std::max(bound.x0, px(only->x)), std::max(bound.y0, px(only->y)),
                     std::min(bound.x1, px(only->x + only->width)),
                     std::min(bound.y1, px(only->y + only->height))};
            // Skips commands wholly outside, which also keeps negative sizes from glScissor.
            if (bound.x1 <= bound.x0 || bound.y1 <= bound.y0) continue;
        }
        // Set anew for each command, because the one before may have left the scissor test on.
        if (c.clip || only) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(bound.x0, bound.y0, bound.x1 - bound.x0, bound.y1 - bound.y0);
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
