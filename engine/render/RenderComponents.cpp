/*
 * Registers the render component classes under the names scene files use.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    // Only strings are passed, so their order is what ties them to the values: keep it the same as
    // in PrimitiveKind's declaration.
    Enums::Register<PrimitiveKind>({"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Torus"});
}

} // namespace engine
