#include "app/GameStartup.h"

#include "engine/automation/GameHost.h"

bool GameStartup(engine::GameHost&) {
    return true;
}
