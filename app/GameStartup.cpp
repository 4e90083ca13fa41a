#include "app/GameStartup.h"

#include "engine/automation/GameHost.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "ui/UiComponents.h"

#include <string>

bool GameStartup(engine::GameHost& host) {
    // Scene files name components of every subsystem, so all are known before the first load.
    engine::RegisterEngineComponents();
    RegisterUiComponents();
    if (!engine::Resources::Exists("Scenes/Main", ".json")) {
        engine::Log::Warning("no Scenes/Main in " + engine::Resources::Root() +
                             ": the game starts with an empty scene");
        return true;
    }
    std::string error;
    if (!engine::SceneFile::Load("Scenes/Main", host.scene(), &error)) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}
