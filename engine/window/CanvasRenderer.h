#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/widgets/Image.h"
#include "engine/window/ShaderProgram.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Texture;

// Where the canvas lands in the window, in GL pixels (origin bottom left).
struct CanvasTarget {
    int windowWidth = 1080;
    int windowHeight = 1920;
    Rect viewport{0, 0, 1080, 1920};
    float scale = 1; // pixels per canvas unit

    // The canvas as the widgets lay it out for the current screen size.
    static CanvasTarget Current();
    Vec2 ToPixel(Vec2 canvas) const { return viewport.min() + canvas * scale; }
    bool operator==(const CanvasTarget&) const = default;
};

// A picture on a parallelogram given by three corners in canvas units (the fourth follows), so
// rotated and scaled widgets draw as they are. With borders (texture pixels: left, bottom,
// right, top) it is a nine-slice: the corners keep their size and the middle stretches.
struct CanvasQuad {
    std::shared_ptr<Texture> texture; // none: a plain colour
    Vec2 bottomLeft, bottomRight, topLeft;
    Color color;
    std::array<float, 4> border{0, 0, 0, 0};
    float borderScale = 1; // canvas units per texture pixel of the border

    static CanvasQuad Rect(Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture = nullptr);
};

// The 2D pass over the 3D view: batches triangles by texture and clip rectangle and draws them
// in order with premultiplied alpha blending. Needs a current GL context.
class CanvasRenderer {
public:
    CanvasRenderer();
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void Begin(const CanvasTarget& target);
    // Clips what follows to a canvas rectangle, or lifts the clip.
    void SetClip(std::optional<Rect> clip);
    // Triangles in canvas units, three vertices each, texture coordinates with v up.
    void DrawTriangles(std::shared_ptr<Texture> texture, const std::vector<UIVertex>& vertices, Color color);
    void Draw(const CanvasQuad& quad);
    // Draws what was given since Begin; with `only` (window GL pixels) nothing outside it.
    void End(const Rect* only = nullptr);
    // Whether what was given since Begin is exactly what the last End drew, so the window
    // still shows it.
    bool SameAsLastDrawn() const;
    // The window GL pixels where what was given since Begin differs from what the last End
    // drew (empty when nothing does), or none when it changed too much to tell where.
    std::optional<Rect> ChangedPart() const;

    const CanvasTarget& target() const { return target_; }
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
        bool operator==(const Vertex&) const = default;
    };
    struct Clip {
        int x0, y0, x1, y1;
        bool operator==(const Clip&) const = default;
    };
    struct Command {
        std::shared_ptr<Texture> texture;
        std::optional<Clip> clip;
        size_t first, count;
        bool operator==(const Command&) const = default;
    };

    void Push(Vec2 p, Vec2 uv, Color c);
    void AddPiece(const CanvasQuad& q, Vec2 f0, Vec2 f1, Vec2 uv0, Vec2 uv1);
    void Record(std::shared_ptr<Texture> texture, size_t first);

    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::shared_ptr<Texture> white_;
    CanvasTarget target_;
    std::optional<Clip> clip_;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    // What the last End drew; its textures stay alive, so a texture made since cannot pass for one.
    CanvasTarget drawnTarget_;
    std::vector<Vertex> drawnVertices_;
    std::vector<Command> drawnCommands_;
    int drawCalls_ = 0;
};

} // namespace engine
