#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/window/PrimitiveMesh.h"
#include "engine/window/ShaderProgram.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class PassClock;
class Texture;
struct ModelMesh;

struct WorldCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Color background{0.5f, 0.7f, 0.9f, 1};
    bool operator==(const WorldCamera& o) const;

    // A camera at `position` looking along its rotated +z, y up (the scene's convention).
    static WorldCamera FromPose(Vec3 position, Quat rotation, float fovY, float aspect, float nearClip,
                                float farClip);
};

// One directional light with a sky/ground ambient; shadows soften and deepen with the depth
// below the nearest surface towards the light, which also darkens the inside of a heap.
struct WorldLight {
    Vec3 direction{0.3f, -1.0f, 0.45f}; // the way the light travels
    Color color{1.0f, 0.95f, 0.88f, 1};
    float intensity = 0.8f;
    Color sky{0.5f, 0.55f, 0.65f, 1};
    Color ground{0.32f, 0.28f, 0.25f, 1};
    float shadowStrength = 0.75f;
    bool operator==(const WorldLight&) const = default;
};

// Draws the 3D world: lit primitive meshes (instanced, one draw per kind and detail) and
// world-space sprites, depth-correct, with a shadow map. Where the framebuffer still holds
// the last picture, only the part around what moved is drawn again, and the shadow map only
// around the casters that moved. Needs a current GL context.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void Clear();
    void AddMesh(PrimitiveKind kind, const Mat4& model, Color color);
    // A model's own mesh, uploaded on first use and kept while the renderer lives.
    void AddMesh(const std::shared_ptr<const ModelMesh>& mesh, const Mat4& model, Color color);
    // A sprite on the unit quad [-0.5, 0.5]^2 of the model's x-y plane.
    void AddSprite(std::shared_ptr<Texture> texture, const Mat4& model, Color color);
    // Clears and draws into `viewport` (GL pixels) of the output framebuffer. With `pictureKept`
    // the caller vouches that the framebuffer still holds the last picture this drew there.
    void Draw(const WorldCamera& camera, const WorldLight& light, const Rect& viewport,
              bool pictureKept = false);
    // The framebuffer Draw draws into (0: the window's).
    void SetOutput(unsigned framebuffer) { output_ = framebuffer; }
    // Times the shadow and lit passes while it is on; none by default.
    void SetPassClock(PassClock* clock) { clock_ = clock; }
    // True when this frame's meshes, sprites, camera, light and viewport are exactly those of
    // the last call, so a kept picture of them is still right. Call once a frame, after adding.
    bool SameAsLastFrame(const WorldCamera& camera, const WorldLight& light, const Rect& viewport);
    // Whether the last picture's shadow map was fitted exactly to its casters, as a still
    // picture must be.
    bool lastFitExact() const { return fitExact_; }

    // The part of the last drawn viewport that meshes or sprites may cover (GL pixels, rounded
    // out); the rest shows only the background.
    const Rect& lastCovered() const { return covered_; }
    // Of the last picture drawn.
    int lastTriangleCount() const { return triangles_; }
    int lastDrawCalls() const { return drawCalls_; }

private:
    struct Instance {
        float model[12]; // rows of the affine matrix
        float normal[9]; // rows of the cofactor matrix, which carries normals under any scale
        float color[4];
        float radius; // bounding sphere, for detail choice and the shadow volume
        Vec3 center;
        float depth;  // distance from the camera
        float pixels; // the bounding sphere's radius on screen
        int shape;    // an index of shapes_: the primitives in PrimitiveKind order, then model meshes
        int detail;   // an index of PrimitiveMesh::Detail
        int order;    // as added, which settles ties in the drawing order
    };
    struct Sprite {
        std::shared_ptr<Texture> texture;
        Mat4 model;
        Color color;
        float depth;
        int order; // as added, which settles ties in the drawing order
    };
    struct Gpu {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    // One drawable shape at each detail level, with the box it fits in at unit scale.
    struct Shape {
        std::array<Gpu, PrimitiveMesh::kDetailCount> detail{};
        std::array<int, PrimitiveMesh::kDetailCount> triangles{};
        Vec3 boundsMin, boundsMax;
        float radius = 0;
    };
    static constexpr int kShadowSize = 2048;
    // A rectangle that may be empty (lo above hi).
    struct Box {
        float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        bool empty() const { return x0 > x1 || y0 > y1; }
        float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
        void Add(const Box& b);
        bool Meets(const Box& b) const {
            return !empty() && !b.empty() && b.x0 <= x1 && x0 <= b.x1 && b.y0 <= y1 && y0 <= b.y1;
        }
    };
    // A few rectangles that hold every box added, none meeting another: a box joins those it
    // meets or whose union with it is no larger than the two apart; past the cap it joins the
    // one that grows least. Drawing a few separate parts beats drawing the box around them all
    // when what moved lies apart (a toy flying off, the heap settling where it was).
    struct Boxes {
        static constexpr size_t kMax = 4;
        std::vector<Box> list;
        void Clear() { list.clear(); }
        bool empty() const { return list.empty(); }
        void Add(Box b);
    };
    std::vector<float> inputs_, lastInputs_;
    std::vector<const Texture*> spriteTextures_, lastSpriteTextures_;
    unsigned output_ = 0;
    PassClock* clock_ = nullptr;

    void Upload(Gpu& gpu, const std::vector<MeshVertex>& vertices, const std::vector<uint16_t>& indices);
    int ShapeOf(const std::shared_ptr<const ModelMesh>& mesh);
    void Add(int shape, const Mat4& model, Color color);
    void ChooseDetail(const WorldCamera& camera, int height);
    // The light's transform around the casters; `keepFit` lets it keep the last one's.
    Mat4 FitShadow(const WorldLight& light, bool keepFit, float& depthRange);
    // Draws the list in its order, one instanced draw per run of one kind and detail.
    void DrawBatches(bool shadowPass, const std::vector<Instance>& list);
    // The instances of `list` whose `bounds` meet `region`, in their order.
    const std::vector<Instance>& Meeting(const std::vector<Instance>& list, const Box& region,
                                         Box (WorldRenderer::*bounds)(const Instance&) const);
    // Where an instance may land: in the shadow map (light clip space) and on screen (pixels).
    Box LightBounds(const Instance& in) const;
    Box ScreenBounds(const Instance& in) const;
    Box ScreenBounds(const Sprite& s) const;
    // An opaque instance with all its shadow may fall on, on screen.
    Box ShadowedBounds(const Instance& in) const;
    Box ScreenOf(const Mat4& toScreen, const Vec3* corners, int count) const;
    // Where what changed since the last picture lands in the shadow map and, when the screen
    // is kept, on screen.
    void FindChanges(bool screenKept, Boxes& light, Boxes& screen) const;
    // All of the map, or only the casters that meet each of `only` within it.
    void DrawShadowMap(const Boxes* only);
    // Clears and draws all of the picture, or what meets `only` within it (scissored).
    void DrawPicture(const Color& background, const Box* only);
    void DrawSprites(const Box* only);
    Rect Covered(const Mat4& viewProj, const Rect& viewport) const;

    std::vector<Shape> shapes_;
    std::map<const ModelMesh*, int> modelShapes_;
    std::vector<std::shared_ptr<const ModelMesh>> keptMeshes_; // the keys of modelShapes_ stay valid
    ShaderProgram lit_, depth_, sprite_;
    unsigned instanceVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0, compareSampler_ = 0, rawSampler_ = 0;
    std::vector<Instance> opaque_, transparent_;
    std::vector<Sprite> sprites_;
    // The last picture's, as added; what is being drawn and the instance data of a pass.
    std::vector<Instance> drawnOpaque_, drawnTransparent_, meeting_;
    std::vector<Sprite> drawnSprites_;
    std::vector<float> instanceData_;
    std::vector<Instance*> bySize_; // for the detail choice
    Boxes lightChange_, screenChange_, regions_;
    WorldCamera drawnCamera_;
    WorldLight drawnLight_;
    Rect drawnViewport_;
    unsigned drawnOutput_ = 0;
    bool pictureDrawn_ = false, shadowDrawn_ = false;
    // This frame's and the last shadow map's light transform, and the frame's screen transform.
    Mat4 lightViewProj_, drawnLightViewProj_, viewProj_;
    Rect viewport_;
    Vec3 fitLo_, fitHi_, fitDirection_;
    // For the shadows of what moved: the light's way, the lowest surface, the margin.
    Vec3 lightDirection_;
    float lowest_ = 0, shadowMargin_ = 0;
    bool fitExact_ = true;
    int triangles_ = 0, drawCalls_ = 0;
    Rect covered_;
};

} // namespace engine
