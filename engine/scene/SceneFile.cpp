/*
 * Reads a scene file into a TreeSpec and either builds it into a scene or lists matching object
 * names. Both calls share one parsing step, so they accept and reject the same files, and the
 * scene is touched only after the whole file has passed.
 */
#include "engine/scene/SceneFile.h"

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {

namespace {

bool ParseSceneFile(const std::string& path, TreeSpec& tree, std::string* error) {
    std::string message;
    bool missing = false;
    auto fail = [&] {
        if (error) {
            *error = message;
        } else if (!missing) {
            // A missing file is not logged; a caller learns of it from the false result, or from
            // `error` when given.
            Log::Error(message);
        }
        return false;
    };
    auto j = JsonText::Load(path, tree.file, message, missing);
    if (!j) return fail();
    // Exactly one key is allowed, so a stray key beside "objects" is refused.
    if (!j->is_object() || j->size() != 1 || !j->contains("objects")) {
        message = tree.file + ": expected { \"objects\": [...] }";
        return fail();
    }
    if (!SceneBuilder::Parse((*j)["objects"], true, tree, message)) return fail();
    return true;
}

} // namespace

bool SceneFile::Load(const std::string& path, Scene& scene, std::string* error) {
    TreeSpec tree;
    if (!ParseSceneFile(path, tree, error)) return false;
    scene.Adopt(SceneBuilder::Build(tree));
    return true;
}

std::optional<std::vector<std::string>>
SceneFile::ObjectNamesWith(const std::string& path, const std::string& componentType, std::string* error) {
    TreeSpec tree;
    if (!ParseSceneFile(path, tree, error)) return std::nullopt;
    return tree.ObjectNamesWith(componentType);
}

} // namespace engine
