/*
 * Builds resource file paths from one shared root folder, and tests for or reads the files there.
 */
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string& RootDir() {
    // A local static is built on first use, so static initializers in other files can call this
    // too.
    static std::string root = "resources";
    return root;
}
} // namespace

void Resources::SetRoot(const std::string& dir) {
    RootDir() = dir;
}
const std::string& Resources::Root() {
    return RootDir();
}

std::string Resources::FilePath(const std::string& path, const std::string& extension) {
    return RootDir() + "/" + path + extension;
}

bool Resources::Exists(const std::string& path, const std::string& extension) {
    // With an error code the check returns false on a file system error instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(FilePath(path, extension), ec);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // Binary mode keeps line endings as stored. An empty file gives an empty string, not none.
    std::ifstream in(FilePath(path, ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace engine
