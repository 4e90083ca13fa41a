#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace engine {

// The unit primitives, each centred on its object's origin with its axis along local y:
// Box 1 x 1 x 1; Sphere diameter 1; Cylinder diameter 1, height 1; Capsule diameter 1,
// height 2 (hemispheres included); Cone base diameter 1 at y = -0.5, apex at y = 0.5; Torus
// outer diameter 1, tube diameter 0.3, lying in the xz plane. The object's scale sizes them.
enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Cone, Torus };

struct ModelMesh;

// Draws one lit, coloured primitive with its object's transform, or, when it has one, a model's
// own mesh (its vertex colours tinted by the colour). A model made of several primitives is an
// object whose children each carry one.
class MeshRenderer : public Component {
public:
    PrimitiveKind kind() const { return kind_; }
    void SetKind(PrimitiveKind k) { kind_ = k; }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::shared_ptr<const ModelMesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const ModelMesh> m) { mesh_ = std::move(m); }
    // The corners of the box around what it draws, in its object's own space: the mesh's
    // bounds, or the primitive's unit box.
    Vec3 localBoundsMin() const;
    Vec3 localBoundsMax() const;

    static void Reflect(Fields<MeshRenderer>& f) {
        f.Add("kind", &MeshRenderer::kind_)
            .Add("color", &MeshRenderer::color_)
            .Add("mesh", &MeshRenderer::mesh_);
    }
    const char* TypeName() const override { return "MeshRenderer"; }

private:
    PrimitiveKind kind_ = PrimitiveKind::Box;
    Color color_ = Color::White();
    std::shared_ptr<const ModelMesh> mesh_;
};

} // namespace engine
