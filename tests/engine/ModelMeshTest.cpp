/*
 * Builds small mesh files in memory and checks what ModelMesh::Parse makes of them: a well-formed
 * triangle is read back field by field, then copies of it are spoiled one way at a time and must
 * be refused with a reason. The last test writes the same bytes under a temporary resources root
 * and loads them through a Template, so a mesh error is also seen from the caller's side.
 */
#include "engine/resources/ModelMesh.h"

#include "ResourceDir.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Appends the raw bytes of v in host byte order, so the exact type of T sets the width written.
template <class T> void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// A file of one detail level: a triangle whose first corner sits at `first`.
std::string Triangle(Vec3 first = {0, 0, 0}) {
    // The header takes 16 bytes: the tag, the number of detail levels at offset 4, the vertex
    // count at 8 and the index count at 12. With 28 bytes a vertex and 2 an index the file is 16 +
    // 84 + 6 = 106 bytes long.
    std::string b = "HHM1";
    Put<uint32_t>(b, 1);
    Put<uint32_t>(b, 3);
    Put<uint32_t>(b, 3);
    for (Vec3 p : {first, Vec3{1, 0, 0}, Vec3{0, 2, -1}}) {
        for (float f : {p.x, p.y, p.z, 0.0f, 0.0f, 1.0f})
            Put(b, f);
        // The length is given because the colour holds a zero byte, which would end a plain C
        // string.
        b.append("\xFF\x80\x00\xC0", 4);
    }
    for (uint16_t i : {0, 1, 2})
        Put(b, i);
    return b;
}

TEST(ModelMeshTest, ReadsDetailsColoursAndBounds) {
    std::string error;
    auto mesh = ModelMesh::Parse(Triangle({-1, 0.5f, 0}), error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_EQ(mesh->details.size(), 1u);
    const ModelMesh::Detail& d = mesh->details[0];
    EXPECT_EQ(d.vertices.size(), 3u);
    EXPECT_EQ(d.indices, (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(d.vertices[1].color, (std::array<uint8_t, 4>{255, 128, 0, 192}));
    EXPECT_FLOAT_EQ(mesh->boundsMin.x, -1);
    // The third corner sets this bound, as z runs 0, 0, -1.
    EXPECT_FLOAT_EQ(mesh->boundsMin.z, -1);
    EXPECT_FLOAT_EQ(mesh->boundsMax.y, 2);
}

// Whatever a damaged or foreign file holds, it is refused with a reason, never read past its end.
TEST(ModelMeshTest, RefusesDamagedFiles) {
    const std::string good = Triangle();
    // The three 2-byte indices are the last 6 bytes, so they start at offset 100 and the third at
    // 104.
    const size_t indicesAt = good.size() - 6;
    std::string nan = Triangle({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    std::string wild = good;
    wild[indicesAt + 4] = 9; // the third index names vertex 9 of 3
    std::string noDetails = good;
    std::memset(&noDetails[4], 0, 4);
    std::string oddIndices = good;
    oddIndices[12] = 2; // two indices: no whole triangle
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"foreign", "\x89PNG\r\n\x1a\n" + good.substr(8)},
        {"no detail levels", noDetails},
        {"cut in the vertices", good.substr(0, 40)},
        {"cut in the indices", good.substr(0, indicesAt + 2)},
        {"an index out of range", wild},
        {"a count of indices that makes no triangles", oddIndices},
        {"a position that is not a number", nan},
        {"bytes after the end", good + "x"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ModelMesh::Parse(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

class ModelMeshFileTest : public ResourceDir {};

// A template names its mesh by resource path; a missing one is a load error of the template.
TEST_F(ModelMeshFileTest, TemplatesLoadTheirMeshAndRefuseAMissingOne) {
    RegisterEngineComponents();
    Write("Meshes/Tri.mesh", Triangle());
    Write("Prefabs/Toy.json", R"({"name": "Toy", "children": [{"name": "Body", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Meshes/Tri"}}]}]})");
    Write("Prefabs/Lost.json", R"({"name": "Lost", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Meshes/Gone"}}]})");
    std::string error;
    EXPECT_TRUE(Template::Load("Prefabs/Toy", &error)) << error;
    EXPECT_EQ(ModelMesh::Load("Meshes/Tri"), ModelMesh::Load("Meshes/Tri")) << "loaded once";
    // The template itself is well formed; the absent mesh alone must fail it, and the reason
    // repeats the path the template gave.
    EXPECT_FALSE(Template::Load("Prefabs/Lost", &error));
    EXPECT_NE(error.find("no mesh \"Meshes/Gone\""), std::string::npos) << error;
}

} // namespace
