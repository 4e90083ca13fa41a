#pragma once

#include "engine/math/Math.h"
#include "engine/window/CanvasViewport.h"
#include "engine/window/ShaderProgram.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class Texture;

// How an image is partly shown by its fill amount. Origins: horizontal 0 left, 1 right;
// vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// One image on the canvas: a texture (none for a plain colour) on a parallelogram given by its
// corners in canvas units, so rotated and scaled widgets draw as they are.
struct CanvasQuad {
    std::shared_ptr<Texture> texture;
    Vec2 bottomLeft, bottomRight, topLeft; // the fourth corner follows
    Color color;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Nine-slice borders in texture pixels (left, bottom, right, top): corners keep their size
    // while the middle stretches.
    std::array<float, 4> border{0, 0, 0, 0};
    float borderScale = 1; // canvas units per texture pixel of the border

    static CanvasQuad Rect(Vec2 min, Vec2 max, Color color, std::shared_ptr<Texture> texture = nullptr);
};

// The 2D pass over the 3D view: batches quads by texture and clip rectangle, draws them in
// order with alpha blending. Needs a current GL context.
class CanvasRenderer {
public:
    CanvasRenderer();
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    void Begin(const CanvasViewport& viewport);
    // Clips what follows to a canvas rectangle (intersected with the current clip).
    void PushClip(Vec2 min, Vec2 max);
    void PopClip();
    void Draw(const CanvasQuad& quad);
    void End();

    const CanvasViewport& viewport() const { return viewport_; }
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Clip {
        int x0, y0, x1, y1;
        bool operator==(const Clip&) const = default;
    };
    struct Command {
        std::shared_ptr<Texture> texture;
        bool clipped;
        Clip clip;
        size_t first, count;
    };

    // Geometry in the quad's own fractions (0..1 along each side, y up) with texture
    // coordinates in the same sense.
    void AddTriangle(const CanvasQuad& q, const Vec2 (&f)[3], const Vec2 (&uv)[3]);
    void AddPiece(const CanvasQuad& q, Vec2 f0, Vec2 f1, Vec2 uv0, Vec2 uv1);
    void AddSliced(const CanvasQuad& q);
    void AddRadial(const CanvasQuad& q);

    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::shared_ptr<Texture> white_;
    CanvasViewport viewport_;
    std::vector<Vertex> vertices_;
    std::vector<Command> commands_;
    std::vector<Clip> clips_;
    int drawCalls_ = 0;
};

} // namespace engine
