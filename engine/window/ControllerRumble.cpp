/*
 * Forwards vibration requests to an SDL game controller. The constructor registers a plain
 * function with Device, and that function finds the controller through a file-wide pointer, which
 * Refresh replaces and the destructor clears.
 */
#include "engine/window/ControllerRumble.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

namespace {

SDL_GameController* g_controller = nullptr;

void Rumble(float strength, int milliseconds) {
    if (!g_controller) return;
    // Both motors get the same strength; 0.5 becomes 32767 of 65535.
    auto s = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xffff);
    SDL_GameControllerRumble(g_controller, s, s, static_cast<Uint32>(std::max(0, milliseconds)));
}

} // namespace

ControllerRumble::ControllerRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    Refresh();
    Device::SetRumble(Rumble);
}

ControllerRumble::~ControllerRumble() {
    // Unhooked first, so no vibration can arrive for a closed controller.
    Device::SetRumble(nullptr);
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::Refresh() {
    // A controller that is still attached is kept, even when another one was plugged in.
    if (g_controller && SDL_GameControllerGetAttached(g_controller)) return;
    if (g_controller) SDL_GameControllerClose(g_controller);
    g_controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !g_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        g_controller = SDL_GameControllerOpen(i);
        if (g_controller) Log::Info(std::string("controller: ") + SDL_GameControllerName(g_controller));
    }
}

} // namespace engine
