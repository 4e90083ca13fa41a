/*
 * Turns parsed scene or template JSON into live object trees in two stages, with a TreeSpec
 * between them. Parse walks the JSON depth first, adding nodes, checked component data and pending
 * references to the TreeSpec, and pulls included files into the same tree. Only once every node is
 * there does it turn reference paths into node indexes, so a path may point forward to an object
 * written later. Build then needs a tree that passed Parse, and only reads it, so one tree can be
 * built many times. The first failure stops a parse and carries its message out through the
 * DecodeContext.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/resources/JsonText.h"
#include "engine/scene/Layers.h"

namespace engine {

using nlohmann::json;

namespace {

// Equal to the parent index a top-level node stores, so stepping up from a root lands here without
// a special case.
constexpr int kTop = -1;  // above the file's top-level objects
// Negative like kTop, so Resolve can reject a path with a single test for below zero.
constexpr int kNone = -2; // the path leads nowhere

bool Fail(DecodeContext& ctx, const std::string& place, const std::string& reason) {
    ctx.error = ctx.file + ": " + place + ": " + reason;
    return false;
}

// Leaves `out` untouched when decoding fails; callers then return false without adding a message
// of their own.
bool ReadVec3(const json& j, const std::string& place, DecodeContext& ctx, Vec3& out) {
    FieldValueData d;
    if (!FieldDecoder::Value(j, TypeOf<Vec3>(), place, ctx, d)) return false;
    out = std::get<Vec3>(d.value);
    return true;
}

} // namespace

std::vector<std::string> TreeSpec::ObjectNamesWith(const std::string& componentType) const {
    std::vector<std::string> names;
    for (const NodeSpec& node : nodes)
        for (const ComponentSpec& c : node.components)
            if (c.type && c.type->name == componentType) {
                // One match is enough: an object with two such components is listed once. Two
                // objects sharing a name still give two entries.
                names.push_back(node.name);
                break;
            }
    return names;
}

bool SceneBuilder::Parse(const json& objects, bool list, TreeSpec& tree, std::string& error) {
    DecodeContext ctx;
    ctx.file = tree.file;
    // The decoder's pending references collect in the tree itself, in an order Build later relies
    // on to match them up.
    ctx.refs = &tree.refs;
    ctx.strict = true;
    bool ok = true;
    if (!list) {
        // Parent -1 makes the object a root, and this branch yields exactly one, which Instantiate
        // counts on.
        ok = ParseNode(objects, -1, "top", tree, ctx);
    } else if (!objects.is_array()) {
        ok = Fail(ctx, "objects", "expected an array, got " + JsonText::TypeName(objects));
    } else {
        // An empty array passes and gives a tree without roots. After a failure the tree keeps the
        // nodes read so far, so callers drop it.
        for (std::size_t i = 0; ok && i < objects.size(); ++i)
            ok = ParseNode(objects[i], -1, "objects[" + std::to_string(i) + "]", tree, ctx);
    }
    if (!ok) {
        error = ctx.error;
        return false;
    }
    // Has to wait for the last object, since a reference in objects[0] may name something under
    // objects[3].
    return Resolve(tree, error);
}

bool SceneBuilder::ParseInclude(const json& j, int parent, const std::string& where, TreeSpec& tree,
                                DecodeContext& ctx) {
    // The const lookup needs the key to be present; ParseNode checks for it before coming here.
    const json& include = j["include"];
    if (!include.is_string())
        return Fail(ctx, where + ": include", "expected a template path, got " + JsonText::TypeName(include));
    const std::string path = include.get<std::string>();
    // Includes nest a little (a screen holding its panels); a deep chain is a loop.
    constexpr int kMaxIncludeDepth = 8;
    // Shared by all nested calls, because each level of inclusion comes back through ParseNode.
    // Eight levels enter with depth 0 to 7; a ninth finds 8 and is refused, which ends an endless
    // chain.
    static int depth = 0;
    if (depth >= kMaxIncludeDepth) return Fail(ctx, where + ": include", "\"" + path + "\" includes itself");
    std::string file, error;
    bool missing = false;
    auto included = JsonText::Load(path, file, error, missing);
    if (!included) return Fail(ctx, where + ": include", missing ? "no template \"" + path + "\"" : error);
    if (!included->is_object()) return Fail(ctx, where + ": include", "\"" + path + "\" is not one object");
    // The including object's own keys (name, active, placement) override the file's.
    json merged = *included;
    // Whole values are replaced, not blended: a "children" array here drops the file's own
    // children. If the file is itself an include, its "include" key stays in `merged`, and these
    // keys travel on to the next file.
    for (const auto& [key, value] : j.items())
        if (key != "include" && key != "fields") merged[key] = value;
    // Runs after the merge, so it edits the component list that will really be parsed. Mistakes in
    // the shape of "fields" are reported against the including file, as `ctx` is still the outer
    // one.
    if (auto fields = j.find("fields"); fields != j.end() && !OverrideFields(*fields, merged, where, ctx))
        return false;

    DecodeContext inner = ctx;
    inner.file = file;
    // The included object will be the next node added, so its index is the current node count.
    // With 5 nodes present the base is 5, and "/Top/Icon" inside the file starts from node 5.
    inner.base = static_cast<int>(tree.nodes.size());
    ++depth;
    bool ok = ParseNode(merged, parent, "top", tree, inner);
    // Restored before the result is looked at, so a failed include does not leave the count raised
    // for later parses.
    --depth;
    // `inner` is a copy, so its message would be lost without this. It names the included file,
    // even for a bad value that came from the including object's "fields".
    if (!ok) ctx.error = inner.error;
    return ok;
}

bool SceneBuilder::OverrideFields(const json& fields, json& merged, const std::string& where,
                                  DecodeContext& ctx) {
    const std::string place = where + ": fields";
    if (!fields.is_object()) return Fail(ctx, place, "expected an object, got " + JsonText::TypeName(fields));
    for (const auto& [type, values] : fields.items()) {
        if (!values.is_object())
            return Fail(ctx, place + ": " + type, "expected an object, got " + JsonText::TypeName(values));
        // The first component of the type in the list takes the values; further ones of the same
        // type stay as written. A type that is not found is an error, which catches misspelled
        // names.
        json* component = nullptr;
        if (auto list = merged.find("components"); list != merged.end() && list->is_array())
            for (json& c : *list)
                if (c.is_object() && c.value("type", "") == type) {
                    component = &c;
                    break;
                }
        if (!component) return Fail(ctx, place + ": " + type, "the included object has no such component");
        // Only the named fields change. A component written without "fields" gets the object
        // created here, and the values are checked later, when ParseComponent decodes them.
        for (const auto& [name, value] : values.items())
            (*component)["fields"][name] = value;
    }
    return true;
}

bool SceneBuilder::ParseNode(const json& j, int parent, const std::string& where, TreeSpec& tree,
                             DecodeContext& ctx) {
    if (!j.is_object()) return Fail(ctx, where, "expected an object, got " + JsonText::TypeName(j));
    // An include adds no node of its own; the merged object comes back through this method and
    // takes the same parent.
    if (j.contains("include")) return ParseInclude(j, parent, where, tree, ctx);
    std::string name = "GameObject";
    if (auto n = j.find("name"); n != j.end()) {
        if (!n->is_string())
            return Fail(ctx, where, "name: expected a string, got " + JsonText::TypeName(*n));
        name = n->get<std::string>();
    }
    // Nodes are referred to by index throughout, since growing the vector may move them and break
    // pointers.
    int index = static_cast<int>(tree.nodes.size());
    NodeSpec fresh;
    fresh.name = name;
    fresh.path =
        (parent < 0 ? std::string() : tree.nodes[static_cast<std::size_t>(parent)].path) + "/" + name;
    fresh.parent = parent;
    // Added before its children are parsed, which gives the parents-first order that Build depends
    // on.
    tree.nodes.push_back(std::move(fresh));
    if (parent < 0) {
        tree.roots.push_back(index);
    } else {
        tree.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
    }

    // Children come last: they add nodes, which would move this one.
    const std::string path = tree.nodes.back().path;
    for (const auto& [key, value] : j.items()) {
        NodeSpec& node = tree.nodes[static_cast<std::size_t>(index)];
        // Relative paths in this object's fields start from this node, so the owner must be set
        // before any value is decoded.
        ctx.owner = index;
        const std::string place = path + ": " + key;
        if (key == "name" || key == "children") continue;
        if (key == "active") {
            if (!value.is_boolean())
                return Fail(ctx, place, "expected true or false, got " + JsonText::TypeName(value));
            node.active = value.get<bool>();
        } else if (key == "layer") {
            if (!value.is_string())
                return Fail(ctx, place, "expected a layer name, got " + JsonText::TypeName(value));
            node.layer = Layers::NameToLayer(value.get<std::string>());
        } else if (key == "localPosition") {
            if (!ReadVec3(value, place, ctx, node.position)) return false;
        } else if (key == "localEulerAngles") {
            if (!ReadVec3(value, place, ctx, node.euler)) return false;
        } else if (key == "localScale") {
            if (!ReadVec3(value, place, ctx, node.scale)) return false;
        } else if (key == "rect") {
            ComponentSpec rect;
            rect.type = ComponentRegistry::Find("RectTransform");
            if (!rect.type) return Fail(ctx, place, "unknown component \"RectTransform\"");
            if (!FieldDecoder::Record(value, *rect.type->fields, path + ": RectTransform", ctx, rect.fields))
                return false;
            // The rect comes first, as the transform does on a plain object.
            node.components.insert(node.components.begin(), std::move(rect));
        } else if (key == "components") {
            if (!value.is_array())
                return Fail(ctx, place, "expected an array, got " + JsonText::TypeName(value));
            for (std::size_t i = 0; i < value.size(); ++i)
                if (!ParseComponent(value[i], path + ": components[" + std::to_string(i) + "]", node, ctx))
                    return false;
        } else {
            // Unknown keys are refused, so a misspelled "localPostion" gives an error instead of
            // an object at the default position.
            return Fail(ctx, place, "unknown key");
        }
    }

    if (auto children = j.find("children"); children != j.end()) {
        if (!children->is_array())
            return Fail(ctx, path + ": children", "expected an array, got " + JsonText::TypeName(*children));
        for (std::size_t i = 0; i < children->size(); ++i)
            if (!ParseNode((*children)[i], index, path + ": children[" + std::to_string(i) + "]", tree, ctx))
                return false;
    }
    return true;
}

bool SceneBuilder::ParseComponent(const json& j, const std::string& where, NodeSpec& node,
                                  DecodeContext& ctx) {
    if (!j.is_object()) return Fail(ctx, where, "expected an object, got " + JsonText::TypeName(j));
    // Looked up ahead of the loop because the type's field table is needed to decode "fields",
    // wherever that key comes.
    auto typeName = j.find("type");
    if (typeName == j.end() || !typeName->is_string()) return Fail(ctx, where, "needs a \"type\" name");
    ComponentSpec c;
    c.type = ComponentRegistry::Find(typeName->get<std::string>());
    if (!c.type) return Fail(ctx, where, "unknown component \"" + typeName->get<std::string>() + "\"");
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean())
                return Fail(ctx, where + ".enabled",
                            "expected true or false, got " + JsonText::TypeName(value));
            c.enabled = value.get<bool>();
        } else if (key == "fields") {
            if (!FieldDecoder::Record(value, *c.type->fields, node.path + ": " + c.type->name, ctx, c.fields))
                return false;
        } else {
            return Fail(ctx, where + "." + key, "unknown key");
        }
    }
    // Reached only when every key was accepted, so a node never holds a half-read component.
    node.components.push_back(std::move(c));
    return true;
}

// Walks `path` part by part and gives a node index, or kNone. From Box, "Icon" is its child,
// "../Label" a sibling and "." Box itself. Without a base, "/Box/Icon" starts above the roots,
// finds Box among them and then Icon among its children.
int SceneBuilder::Follow(const TreeSpec& tree, int owner, int base, const std::string& path) {
    if (path.empty()) return kNone;
    int at = path[0] == '/' ? kTop : owner;
    std::size_t start = 0;
    if (path[0] == '/' && base >= 0) {
        // Inside an included file "/Top/..." starts at the object it was placed as, whatever
        // name the including file gave it.
        at = base;
        // Skips the first name without comparing it: with base 5, "/Any" is node 5 and "/Any/Icon"
        // looks for Icon below it.
        start = path.find('/', 1);
        if (start == std::string::npos) return base;
        ++start;
    }
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        // Covers the empty part before a leading slash as well as doubled or trailing slashes.
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (at == kTop) return kNone;
            // A root's parent is -1, which is kTop, so "../Other" from one root reaches another.
            // The step may also leave an included object, which lets an overridden field point at
            // a neighbour outside its file.
            at = tree.nodes[static_cast<std::size_t>(at)].parent;
            continue;
        }
        const std::vector<int>& kids =
            at == kTop ? tree.roots : tree.nodes[static_cast<std::size_t>(at)].children;
        int found = kNone;
        // Among siblings with the same name the first one written wins.
        for (int k : kids) {
            if (tree.nodes[static_cast<std::size_t>(k)].name == part) {
                found = k;
                break;
            }
        }
        if (found == kNone) return kNone;
        at = found;
    }
    // A path that ends above the roots, such as "/" or ".." from a root, names no object.
    return at == kTop ? kNone : at;
}

bool SceneBuilder::Resolve(TreeSpec& tree, std::string& error) {
    for (PendingRef& ref : tree.refs) {
        ref.target = Follow(tree, ref.owner, ref.base, ref.path);
        if (ref.target < 0) {
            error = tree.file + ": " + ref.place + ": no object at \"" + ref.path + "\"";
            return false;
        }
        // Other references need only the object; a component reference must also find an
        // acceptable component on it.
        if (ref.type->kind != FieldKind::Component) continue;
        bool found = false;
        // Tests through the field's own `accepts`, not by comparing names.
        for (const ComponentSpec& c : tree.nodes[static_cast<std::size_t>(ref.target)].components)
            found = found || ref.type->accepts(c.type->throwSelf);
        if (!found) {
            // Looked up just to word the message; a type the registry does not know is called
            // "matching".
            const ComponentType* wanted = ComponentRegistry::Find(*ref.type->cppType);
            error = tree.file + ": " + ref.place + ": \"" + ref.path + "\" has no " +
                    (wanted ? wanted->name : std::string("matching")) + " component";
            return false;
        }
    }
    return true;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const TreeSpec& tree) {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> objects(tree.nodes.size());
    // Parents precede children in `nodes`, so objects[n.parent] is already filled when a child
    // needs it.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        const NodeSpec& n = tree.nodes[i];
        auto obj = std::make_unique<GameObject>(n.name);
        obj->SetActive(n.active);
        obj->SetLayer(n.layer);
        obj->SetLocalPosition(n.position);
        obj->SetLocalEulerAngles(n.euler);
        obj->SetLocalScale(n.scale);
        // Stays valid after the move below, which passes on ownership and leaves the object where
        // it is.
        objects[i] = obj.get();
        if (n.parent < 0) {
            roots.push_back(std::move(obj));
        } else {
            GameObject* parent = objects[static_cast<std::size_t>(n.parent)];
            obj->parent_ = parent;
            parent->children_.push_back(std::move(obj));
        }
    }

    // Every component exists before any field is set, so component references find theirs.
    std::vector<std::pair<Component*, const ComponentSpec*>> made;
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        for (const ComponentSpec& c : tree.nodes[i].components) {
            Component* component = objects[i]->AddComponent(c.type->create());
            if (!c.enabled) component->SetEnabled(false);
            // Points into the tree's component lists, which are not changed during the build.
            made.emplace_back(component, &c);
        }
    }
    // Matches tree.refs position by position, so decoded fields can name a reference by number.
    // Targets become this copy's objects, which keeps two copies from sharing references.
    std::vector<GameObject*> refs(tree.refs.size());
    for (std::size_t k = 0; k < tree.refs.size(); ++k)
        refs[k] = objects[static_cast<std::size_t>(tree.refs[k].target)];
    for (auto& [component, c] : made)
        FieldDecoder::Apply(c->fields, c->type->self(component), &refs);
    return roots;
}

} // namespace engine
