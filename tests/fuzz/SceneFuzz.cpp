// The scene and template loader on any text: parsed as a scene file and as a template, and
// built when it parses. Includes and resource paths resolve against the shipped resources.
#include "core/GameComponents.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ParseAndBuild(const nlohmann::json& j, bool list) {
    engine::TreeSpec tree;
    tree.file = "fuzz";
    std::string error;
    if (engine::SceneBuilder::Parse(j, list, tree, error)) engine::SceneBuilder::Build(tree);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        const char* root = std::getenv("HEAPHUNT_RESOURCES");
        engine::Resources::SetRoot(root ? root : HEAPHUNT_RESOURCES_DIR);
        RegisterGameComponents();
        return true;
    }();
    (void)ready;
    std::string error;
    auto j = engine::JsonText::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error);
    if (!j) return 0;
    if (j->is_object() && j->size() == 1 && j->contains("objects")) ParseAndBuild((*j)["objects"], true);
    ParseAndBuild(*j, false);
    return 0;
}
