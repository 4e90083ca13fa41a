/*
 * Registers two component types under text names, then calls the widget, render and physics
 * groups' own registration functions, which add to what is registered directly here.
 */
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SpawnPool.h"
#include "engine/widgets/WidgetComponents.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<SpawnPool>("SpawnPool");
    RegisterWidgetComponents();
    RegisterRenderComponents();
    RegisterPhysicsComponents();
}

} // namespace engine
