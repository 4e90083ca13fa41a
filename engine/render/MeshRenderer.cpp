#include "engine/render/MeshRenderer.h"

#include "engine/resources/ModelMesh.h"

namespace engine {

namespace {
// The unit primitives' half height: the capsule is 2 high, the others 1.
float HalfHeight(PrimitiveKind kind) {
    return kind == PrimitiveKind::Capsule ? 1.0f : 0.5f;
}
} // namespace

Vec3 MeshRenderer::localBoundsMin() const {
    if (mesh_) return mesh_->boundsMin;
    return {-0.5f, -HalfHeight(kind_), -0.5f};
}

Vec3 MeshRenderer::localBoundsMax() const {
    if (mesh_) return mesh_->boundsMax;
    return {0.5f, HalfHeight(kind_), 0.5f};
}

} // namespace engine
