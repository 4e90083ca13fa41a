/*
 * Works out where the player's files go and makes that folder. An absolute XDG_DATA_HOME wins,
 * then HOME, then the home folder in the password database. An empty path stands for "not known"
 * at each step and is passed up to the caller.
 */
#include "engine/storage/DataFolder.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services and some sandboxes run without HOME; the password database still knows it.
    std::vector<char> buf(16384);
    // The entry's strings live in buf, so the path is built from them before buf goes away.
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::filesystem::path DataHome() {
    // Relative values are invalid for XDG variables and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        // With XDG_DATA_HOME "data" and HOME "/home/p" the result is "/home/p/.local/share".
        std::filesystem::path p(xdg);
        if (p.is_absolute()) return p;
    }
    std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    return home / ".local" / "share";
}

} // namespace

std::filesystem::path DefaultDataFolder() {
    std::filesystem::path base = DataHome();
    if (base.empty()) {
        Log::Error("No data folder: neither XDG_DATA_HOME nor a home folder is known");
        return {};
    }
    std::filesystem::path folder = base / "heaphunt";
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Error("Cannot create data folder " + folder.string() + ": " +
                   (ec ? ec.message() : "not a directory"));
        return {};
    }
    return folder;
}

} // namespace engine
