#pragma once

#include <filesystem>

namespace engine {

// The folder of the player's files (profile, log, analytics): $XDG_DATA_HOME/heaphunt when that
// is an absolute path, else ~/.local/share/heaphunt. Creates it when missing. Empty when there is
// no home to put it in or it cannot be created; the reason is logged.
std::filesystem::path DefaultDataFolder();

} // namespace engine
