#include "engine/audio/Audio.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

} // namespace engine
