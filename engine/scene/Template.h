#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
struct TreeSpec;

// A parsed template file ("Prefabs/Models/12"): one object tree, checked once when loaded, from
// which Instantiate builds fresh copies.
//
// A template file is one object:
//     { "name": "Box", "active": true, "layer": "UI",
//       "localPosition": [0, 0, 0], "localEulerAngles": [0, 90, 0], "localScale": [1, 1, 1],
//       "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//       "components": [ { "type": "Image", "enabled": true, "fields": { "color": "#FF8800" } } ],
//       "children": [ ... ] }
// "rect" is short for a "RectTransform" component with those fields. Object and component fields
// hold paths: relative to the object ("Icon", "../Label", "."), or absolute from the file's top
// ("/Box/Icon"); null is none. Sprite, clip and template fields hold resource paths.
// An object written { "include": "Prefabs/UI/UI_Top", "name": ..., ... } is that template file's
// object placed here, with the including object's own keys overriding the file's; inside it,
// absolute paths start at the included object. Screens keep each panel in a file of its own;
// "fields": { "UI_Main": { "UI_Top_Obj": "../UI_Top" } } in the including object sets fields of
// the included object's components, so a panel can point at a sibling file's object.
class Template {
public:
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Loaded once per file. Null when missing or bad; a bad file's message (file, object path,
    // field, reason) goes to `error`, or to the log when no `error` is given.
    static std::shared_ptr<const Template> Load(const std::string& path, std::string* error = nullptr);

    const std::string& path() const { return path_; }
    const TreeSpec& tree() const { return *tree_; }
    // Names of the objects carrying a component of the class `componentType`, for content tools.
    std::vector<std::string> ObjectNamesWith(const std::string& componentType) const;

private:
    Template(std::string path, std::unique_ptr<TreeSpec> tree);

    std::string path_;
    std::unique_ptr<TreeSpec> tree_;
};

// Builds a copy of `original` under `parent` (the current scene's root when null); references
// inside the copy point into the copy. Its components wake once every field is set. Null when
// the template is null or there is no scene to build in.
GameObject* Instantiate(const std::shared_ptr<const Template>& original, GameObject* parent = nullptr);

} // namespace engine
