#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/window/PrimitiveMesh.h"
#include "engine/window/ShaderProgram.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class PassClock;
class Texture;

struct WorldCamera {
    Mat4 view;
    Mat4 projection;
    Vec3 position;
    Color background{0.5f, 0.7f, 0.9f, 1};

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
};

// Draws the 3D world: lit primitive meshes (instanced, one draw per kind and detail) and
// world-space sprites, depth-correct, with a shadow map. Needs a current GL context.
class WorldRenderer {
public:
    WorldRenderer();
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    void Clear();
    void AddMesh(PrimitiveKind kind, const Mat4& model, Color color);
    // A sprite on the unit quad [-0.5, 0.5]^2 of the model's x-y plane.
    void AddSprite(std::shared_ptr<Texture> texture, const Mat4& model, Color color);
    // Clears and draws into `viewport` (GL pixels) of the current framebuffer.
    void Draw(const WorldCamera& camera, const WorldLight& light, const Rect& viewport);
    // The framebuffer Draw draws into (0: the window's).
    void SetOutput(unsigned framebuffer) { output_ = framebuffer; }
    // Times the shadow and lit passes while it is on; none by default.
    void SetPassClock(PassClock* clock) { clock_ = clock; }
    // True when this frame's meshes, sprites, camera, light and viewport are exactly those of
    // the last call, so a kept picture of them is still right. Call once a frame, after adding.
    bool SameAsLastFrame(const WorldCamera& camera, const WorldLight& light, const Rect& viewport);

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
        float depth; // distance from the camera
        PrimitiveKind kind;
        int detail; // an index of PrimitiveMesh::Detail
    };
    struct Sprite {
        std::shared_ptr<Texture> texture;
        Mat4 model;
        Color color;
        float depth;
    };
    struct Gpu {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    static constexpr int kShadowSize = 2048;
    std::vector<float> casters_, drawnCasters_;
    std::vector<float> inputs_, lastInputs_;
    std::vector<const Texture*> spriteTextures_, lastSpriteTextures_;
    unsigned output_ = 0;
    PassClock* clock_ = nullptr;

    void Upload(Gpu& gpu, const PrimitiveMesh& mesh);
    void ChooseDetail(const WorldCamera& camera, int height);
    Mat4 FitShadow(const WorldLight& light, float& depthRange) const;
    void DrawBatches(bool shadowPass, std::vector<Instance>& list);
    // True when the light or anything that casts a shadow moved since the map was drawn.
    bool CastersMoved(const Mat4& lightViewProj);
    void DrawShadowMap(const Mat4& lightViewProj);
    void DrawSprites(const WorldCamera& camera);
    Rect Covered(const Mat4& viewProj, const Rect& viewport) const;

    std::array<std::array<Gpu, PrimitiveMesh::kDetailCount>, kPrimitiveKindCount> meshes_{};
    std::array<std::array<int, PrimitiveMesh::kDetailCount>, kPrimitiveKindCount> meshTriangles_{};
    ShaderProgram lit_, depth_, sprite_;
    unsigned instanceVbo_ = 0, spriteVao_ = 0, spriteVbo_ = 0;
    unsigned shadowFbo_ = 0, shadowTex_ = 0, compareSampler_ = 0, rawSampler_ = 0;
    std::vector<Instance> opaque_, transparent_;
    std::vector<Sprite> sprites_;
    int triangles_ = 0, drawCalls_ = 0;
    Rect covered_;
};

} // namespace engine
