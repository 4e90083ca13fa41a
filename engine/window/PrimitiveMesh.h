#pragma once

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

constexpr int kPrimitiveKindCount = 6;

struct MeshVertex {
    Vec3 position;
    Vec3 normal;
    // Red, green, blue and the ambient light reaching the vertex; primitives take the
    // instance's colour whole and are open to the sky.
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

// An indexed triangle mesh of a unit primitive, sized as MeshRenderer describes; boxes and
// cylinders get softly rounded edges, which read as toys rather than blocks.
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // Near 200 triangles at full detail; the coarser levels are for what is drawn small, and
    // tiny for the shadow map, whose soft edges hide the facets.
    enum class Detail { Full, Coarse, Tiny };
    static constexpr int kDetailCount = 3;
    static PrimitiveMesh Build(PrimitiveKind kind, Detail detail = Detail::Full);
};

} // namespace engine
