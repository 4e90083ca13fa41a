#include "engine/window/WorldRenderer.h"

#include "WindowFixture.h"
#include "engine/resources/ModelMesh.h"
#include "engine/time/Random.h"

#include <cmath>

using namespace engine;

namespace {

class WorldRendererTest : public WindowFixture {};

// A little heap of toys on a floor, seen from above and in front, like the play field.
void BuildHeap(WorldRenderer& r, int count) {
    r.AddMesh(PrimitiveKind::Box, Mat4::TRS({0, -0.5f, 0}, Quat::Identity(), {14, 1, 14}),
              {0.93f, 0.86f, 0.72f});
    const Color palette[] = {{0.95f, 0.3f, 0.3f}, {0.3f, 0.7f, 0.95f}, {0.98f, 0.8f, 0.2f},
                             {0.4f, 0.85f, 0.4f}, {0.8f, 0.45f, 0.9f}, {1.0f, 0.55f, 0.2f}};
    Random::Seed(7);
    for (int i = 0; i < count; ++i) {
        auto shape = static_cast<PrimitiveKind>(Random::Range(0, kPrimitiveKindCount));
        Vec3 at{Random::Range(-4.0f, 4.0f), Random::Range(0.3f, 2.0f), Random::Range(-4.0f, 4.0f)};
        Quat rot = Quat::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                               Random::Range(0.0f, 360.0f));
        float s = Random::Range(0.6f, 1.1f);
        r.AddMesh(shape, Mat4::TRS(at, rot, {s, s, s}), palette[Random::Range(0, 6)]);
    }
}

WorldCamera HeapCamera(float aspect) {
    WorldCamera c = WorldCamera::FromPose({0, 11, -8}, Quat::Euler(55, 0, 0), 50, aspect, 0.3f, 100);
    c.background = {0.55f, 0.75f, 0.95f, 1};
    return c;
}

TEST_F(WorldRendererTest, DrawsALitHeapWithShadows) {
    WorldRenderer r;
    BuildHeap(r, 60);
    int w = window().drawableWidth(), h = window().drawableHeight();
    r.Draw(HeapCamera(static_cast<float>(w) / static_cast<float>(h)), WorldLight{},
           Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    Screenshot s = Shot("world_heap.png");
    EXPECT_GT(r.lastTriangleCount(), 60 * 40);

    const uint8_t sky[3] = {140, 191, 242};
    EXPECT_GT(ShareNotColor(s, 0, h / 3, w, h, sky), 0.9) << "the floor and heap fill the lower view";
}

// A raised block casts its shadow on the floor along the light, and only there.
TEST_F(WorldRendererTest, ShadowsFallAlongTheLight) {
    WorldRenderer r;
    r.AddMesh(PrimitiveKind::Box, Mat4::TRS({0, -0.5f, 0}, Quat::Identity(), {20, 1, 20}),
              {0.8f, 0.8f, 0.8f});
    r.AddMesh(PrimitiveKind::Box, Mat4::TRS({0, 3, 0}, Quat::Identity(), {2, 0.5f, 2}), {0.8f, 0.2f, 0.2f});
    int w = window().drawableWidth(), h = window().drawableHeight();
    // Straight down from above, the light slanting towards +x; the shadow lands 3 units along +x.
    WorldCamera cam =
        WorldCamera::FromPose({0, 20, 0}, Quat::Euler(90, 0, 0), 40, static_cast<float>(w) / h, 1, 50);
    WorldLight light;
    light.direction = Vec3{1, -1, 0}.Normalized();
    r.Draw(cam, light, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    Screenshot s = Shot("world_shadow.png");
    // World x runs to the right of the picture; 1 unit is about h / (2 * 20 * tan 20deg) pixels.
    float unit = static_cast<float>(h) / (2 * 20 * std::tan(20 * kDeg2Rad));
    auto floor = [&](float x) { return s.Pixel(static_cast<int>(w / 2 + x * unit), h / 2)[0]; };
    EXPECT_LT(floor(3.0f) + 40, floor(-2.5f)) << "in the shadow, darker than the open floor";
    EXPECT_NEAR(floor(-2.5f), floor(-3.5f), 6) << "open floor is evenly lit";
}

// A model's own mesh is drawn in its vertex colours, and its baked occlusion darkens it: two
// red squares seen from above, the one on the right deep in a crease.
TEST_F(WorldRendererTest, ModelMeshesShowTheirVertexColoursAndCreases) {
    auto mesh = std::make_shared<ModelMesh>();
    ModelMesh::Detail d;
    for (float x0 : {-2.0f, 0.2f}) {
        auto open = static_cast<uint8_t>(x0 < 0 ? 255 : 50);
        auto base = static_cast<uint16_t>(d.vertices.size());
        for (Vec3 p : {Vec3{x0, 0, -1}, Vec3{x0, 0, 1}, Vec3{x0 + 1.8f, 0, 1}, Vec3{x0 + 1.8f, 0, -1}})
            d.vertices.push_back({p, {0, 1, 0}, {230, 40, 30, open}});
        // Both windings, so the square shows whichever way the view turns faces.
        for (int k : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
            d.indices.push_back(static_cast<uint16_t>(base + k));
    }
    mesh->details.push_back(d);
    mesh->boundsMin = {-2, 0, -1};
    mesh->boundsMax = {2, 0, 1};
    WorldRenderer r;
    r.AddMesh(mesh, Mat4::TRS({}, Quat::Identity(), Vec3::One()), Color::White());
    int w = window().drawableWidth(), h = window().drawableHeight();
    WorldCamera cam =
        WorldCamera::FromPose({0, 20, 0}, Quat::Euler(90, 0, 0), 40, static_cast<float>(w) / h, 1, 50);
    r.Draw(cam, WorldLight{}, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
    Screenshot s = Shot("world_model_mesh.png");
    float unit = static_cast<float>(h) / (2 * 20 * std::tan(20 * kDeg2Rad));
    const uint8_t* open = s.Pixel(static_cast<int>(w / 2 - 1.1f * unit), h / 2);
    const uint8_t* crease = s.Pixel(static_cast<int>(w / 2 + 1.1f * unit), h / 2);
    for (const uint8_t* p : {open, crease})
        EXPECT_GT(p[0], 2 * std::max(p[1], p[2])) << "red, as its vertices say";
    EXPECT_LT(crease[0] + 25, open[0]) << "the crease is darker";
}

} // namespace
