#pragma once

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldDecoder.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Engine-internal: the checked form of a scene or template file, and the builder of its trees.

struct ComponentSpec {
    const ComponentType* type = nullptr;
    bool enabled = true;
    RecordData fields;
};

struct NodeSpec {
    std::string name;
    std::string path; // "/Root/Child", for messages
    int parent = -1;
    std::vector<int> children;
    bool active = true;
    int layer = 0;
    Vec3 position{};
    Vec3 euler{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
};

struct TreeSpec {
    std::string file;
    std::vector<NodeSpec> nodes; // depth first, parents before children
    std::vector<int> roots;      // the file's top-level objects
    std::vector<PendingRef> refs;

    // Names of the objects carrying a component of the class `componentType`, depth first.
    std::vector<std::string> ObjectNamesWith(const std::string& componentType) const;
};

class SceneBuilder {
public:
    // Reads the file's top-level objects (`objects`: an array of them, or one object) and
    // resolves every reference path; false with `error` naming file, object and field.
    static bool Parse(const nlohmann::json& objects, bool list, TreeSpec& tree, std::string& error);
    // A fresh, detached copy of each top-level object, fields set and references resolved.
    static std::vector<std::unique_ptr<GameObject>> Build(const TreeSpec& tree);

private:
    static bool ParseNode(const nlohmann::json& j, int parent, const std::string& where, TreeSpec& tree,
                          DecodeContext& ctx);
    static bool ParseComponent(const nlohmann::json& j, const std::string& where, NodeSpec& node,
                               DecodeContext& ctx);
    static bool Resolve(TreeSpec& tree, std::string& error);
    // An include's "fields": {"Type": {"field": value}} sets fields of the included object's own
    // components; their paths read as the included file's own do.
    static bool OverrideFields(const nlohmann::json& fields, nlohmann::json& merged, const std::string& where,
                               DecodeContext& ctx);
    static bool ParseInclude(const nlohmann::json& j, int parent, const std::string& where, TreeSpec& tree,
                             DecodeContext& ctx);
    static int Follow(const TreeSpec& tree, int owner, int base, const std::string& path);
};

} // namespace engine
