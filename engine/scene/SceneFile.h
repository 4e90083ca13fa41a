#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scene files ("Scenes/Main"): { "objects": [ ...top-level objects... ] }, each object written
// as in a template file (see Template.h); absolute paths start at the top-level objects.
class SceneFile {
public:
    // Builds every top-level object, sets all fields and resolves all references, then hands the
    // trees to the scene, so components wake with their fields set. On a missing or bad file
    // nothing is added and the answer is false; a bad file's message (file, object path, field,
    // reason) goes to `error`, or to the log when no `error` is given.
    static bool Load(const std::string& path, Scene& scene, std::string* error = nullptr);
    // Checks a scene file without building it and gives the names of its objects that carry a
    // component of the class `componentType`, for content tools; none when missing or bad.
    static std::optional<std::vector<std::string>>
    ObjectNamesWith(const std::string& path, const std::string& componentType, std::string* error = nullptr);
};

} // namespace engine
