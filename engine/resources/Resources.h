#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Loads game content by extensionless path under the resources folder ("Config/LevelConfig" is
// resources/Config/LevelConfig.json). A missing resource gives none.
class Resources {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();
    // The full file path of a resource with the given extension (".json", ".txt", ".png", ...).
    static std::string FilePath(const std::string& path, const std::string& extension);
    static bool Exists(const std::string& path, const std::string& extension);

    // Text files: language tables are "Language/<Name>.txt".
    static std::optional<std::string> LoadText(const std::string& path);
};

} // namespace engine
