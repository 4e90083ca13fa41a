// The shipped model kinds as the renderer gets them: one mesh each, closed and turned outwards,
// with detail levels that cost no more than the frame can pay.
#include "core/GameComponents.h"
#include "core/ModelConfig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/ModelMesh.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace engine;

namespace {

// Finest first: seen large, seen small, in the shadow map. A heap of 176 kinds at the middle
// level stays near the frame's triangle budget.
constexpr int kMostTriangles[] = {1000, 400, 400};

using Key = std::tuple<float, float, float>;
Key At(Vec3 p) {
    return {p.x, p.y, p.z};
}

TEST(ShippedToysTest, EveryKindIsOneClosedOutwardMeshWithinBudget) {
    if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) Resources::SetRoot(root);
    RegisterGameComponents();
    auto config = LoadRecord<ModelConfig>("Config/ModelConfig");
    ASSERT_TRUE(config);
    ASSERT_FALSE(config->model.empty());
    Scene scene;
    for (const ModelData& kind : config->model) {
        SCOPED_TRACE(kind.prefab);
        std::string error;
        auto t = Template::Load(kind.prefab, &error);
        ASSERT_TRUE(t) << error;
        GameObject* toy = Instantiate(t, scene.root());
        ASSERT_TRUE(toy);
        auto renderers = toy->GetComponentsInChildren<MeshRenderer>();
        ASSERT_EQ(renderers.size(), 1u);
        const auto& mesh = renderers[0]->mesh();
        ASSERT_TRUE(mesh);
        ASSERT_EQ(mesh->details.size(), 3u);
        Vec3 size = mesh->boundsMax - mesh->boundsMin;
        EXPECT_LT(std::max({size.x, size.y, size.z}), 1.5f) << "neighbours on the level grid start apart";
        for (size_t d = 0; d < mesh->details.size(); ++d) {
            const ModelMesh::Detail& detail = mesh->details[d];
            EXPECT_LE(detail.indices.size() / 3, static_cast<size_t>(kMostTriangles[d])) << "detail " << d;
            // Closed: every edge, found by where its ends are (colours split vertices), is
            // walked as often one way as the other (where two sheets of a thin part touch, an
            // edge may have four faces). Outward: the enclosed volume is positive.
            std::map<std::pair<Key, Key>, int> edges;
            double volume = 0;
            for (size_t i = 0; i < detail.indices.size(); i += 3) {
                Vec3 p[3];
                for (int k = 0; k < 3; ++k)
                    p[k] = detail.vertices[detail.indices[i + static_cast<size_t>(k)]].position;
                for (int k = 0; k < 3; ++k)
                    ++edges[{At(p[k]), At(p[(k + 1) % 3])}];
                volume += Vec3::Dot(p[0], Vec3::Cross(p[1], p[2])) / 6;
            }
            int open = 0;
            for (const auto& [edge, n] : edges) {
                auto back = edges.find({edge.second, edge.first});
                open += back == edges.end() || back->second != n ? 1 : 0;
            }
            EXPECT_EQ(open, 0) << "detail " << d << " has open edges";
            EXPECT_GT(volume, 0.02) << "detail " << d;
            for (const ModelMesh::Vertex& v : detail.vertices)
                ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f) << "detail " << d;
        }
        scene.Destroy(toy);
        scene.FlushDestroyed();
    }
}

} // namespace
