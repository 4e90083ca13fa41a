/*
 * Loads template files into checked trees, shares each one through a cache, and builds copies on
 * request. Load parses a file once and keeps the result for the life of the program; Instantiate
 * builds a new object tree from it and hands that to a scene.
 */
#include "engine/scene/Template.h"

#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

#include <unordered_map>
#include <unordered_set>

namespace engine {

Template::Template(std::string path, std::unique_ptr<TreeSpec> tree)
    : path_(std::move(path)), tree_(std::move(tree)) {}

// Defined here because TreeSpec is only declared in the header, and deleting it needs the full
// type.
Template::~Template() = default;

std::shared_ptr<const Template> Template::Load(const std::string& path, std::string* error) {
    // Keyed by file, so a changed resources root never hands back another root's template.
    static std::unordered_map<std::string, std::shared_ptr<const Template>> cache;
    // Files being parsed right now. A template field can lead back into Load before the outer file
    // reaches the cache.
    static std::unordered_set<std::string> loading;

    std::string file = Resources::FilePath(path, ".json");
    if (auto it = cache.find(file); it != cache.end()) return it->second;

    std::string message;
    bool missing = false;
    auto fail = [&]() -> std::shared_ptr<const Template> {
        if (error) {
            *error = message;
        } else if (!missing) {
            Log::Error(message);
        }
        return nullptr;
    };
    // A template that holds itself would need itself finished before it is.
    if (loading.contains(file)) {
        message = file + ": contains itself";
        return fail();
    }
    auto j = JsonText::Load(path, file, message, missing);
    if (!j) return fail();

    auto tree = std::make_unique<TreeSpec>();
    tree->file = file;
    loading.insert(file);
    bool ok = SceneBuilder::Parse(*j, false, *tree, message);
    // Cleared on failure too, or the next attempt would be reported as containing itself.
    loading.erase(file);
    if (!ok) return fail();

    std::shared_ptr<const Template> t(new Template(path, std::move(tree)));
    // Only good templates are kept, so a failed file is read again next time.
    cache.emplace(file, t);
    return t;
}

std::vector<std::string> Template::ObjectNamesWith(const std::string& componentType) const {
    return tree_->ObjectNamesWith(componentType);
}

GameObject* Instantiate(const std::shared_ptr<const Template>& original, GameObject* parent) {
    if (!original) return nullptr;
    Scene* scene = parent ? parent->scene() : Scene::Current();
    if (!scene) return nullptr;
    auto roots = SceneBuilder::Build(original->tree());
    // A template is parsed as one object, so there is exactly one root to hand over.
    return scene->Adopt(std::move(roots.front()), parent);
}

} // namespace engine
