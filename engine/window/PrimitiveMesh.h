#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

// The primitive solids toys are built from, in unit size around the origin: box 1 x 1 x 1 (with
// softly rounded edges), sphere of diameter 1, cylinder and capsule of diameter 1 and height 2
// along y, cone of base diameter 1 and height 1 along y, torus of outer diameter 1 lying in the
// x-z plane.
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Torus };
constexpr int kPrimitiveShapeCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
};

// An indexed triangle mesh.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Near 200 triangles at full detail; the coarse level is for small or shadow-only draws.
    enum class Detail { Full, Coarse };
    static PrimitiveMesh Build(PrimitiveShape shape, Detail detail = Detail::Full);
};

} // namespace engine
