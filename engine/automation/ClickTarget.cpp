/*
 * Turns a script's click target into a point, or into a text saying why it cannot be pressed.
 * Resolve picks the object by path, component field or name, and each lookup returns either an
 * object or an error. FindClickPoint then checks the object, brings the layout up to date and
 * casts a ray at the centre, so that success means the click would really reach that button.
 */
#include "engine/automation/ClickTarget.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"

#include <vector>

namespace engine {

namespace {

using Found = std::variant<GameObject*, std::string>;

void Collect(GameObject* g, const std::string& name, std::vector<GameObject*>& out) {
    if (g->name() == name) out.push_back(g);
    for (auto& c : g->children())
        Collect(c.get(), name, out);
}

void CollectComponents(GameObject* g, const ComponentType& type, std::vector<Component*>& out) {
    for (auto& c : g->components()) {
        const Component& component = *c;
        // Compares the exact class, so a component of a derived class is not found under its
        // base's name.
        if (std::type_index(typeid(component)) == type.type) out.push_back(c.get());
    }
    for (auto& c : g->children())
        CollectComponents(c.get(), type, out);
}

// The first live component of the class whose field is set wins; an inactive panel's
// component still names its button, which is then reported hidden.
Found ByField(Scene& scene, const ComponentType& type, const std::string& fieldName) {
    const FieldInfo* field = type.fields ? FindField(*type.fields, fieldName) : nullptr;
    if (!field || !field->object) return type.name + " has no object field \"" + fieldName + "\"";
    std::vector<Component*> components;
    CollectComponents(scene.root(), type, components);
    if (components.empty()) return "no " + type.name + " in the scene";
    for (Component* c : components)
        if (GameObject* g = field->object(type.self(c))) return g;
    return type.name + "." + fieldName + " holds no object";
}

// Among objects sharing the name, the topmost active one: the last in draw order.
Found ByName(Scene& scene, const std::string& name) {
    std::vector<GameObject*> named;
    Collect(scene.root(), name, named);
    if (named.empty()) return "no object named \"" + name + "\"";
    // Collect lists parents before children and earlier siblings before later ones, so walking
    // backwards meets the topmost object first.
    for (auto it = named.rbegin(); it != named.rend(); ++it)
        if ((*it)->activeInHierarchy() && (*it)->GetComponent<Button>()) return *it;
    // With no active button of that name, any match is returned so that the caller can say what is
    // wrong with it.
    return named.back();
}

Found Resolve(Scene& scene, const std::string& target) {
    // The slash is tested first, so a path may contain dots. A dotted target whose first part is
    // no registered component falls through to the name search.
    if (target.find('/') != std::string::npos) {
        if (GameObject* g = scene.FindPath(target)) return g;
        return "no object at " + target;
    }
    if (auto dot = target.find('.'); dot != std::string::npos)
        if (const ComponentType* type = ComponentRegistry::Find(target.substr(0, dot)))
            return ByField(scene, *type, target.substr(dot + 1));
    return ByName(scene, target);
}

bool HandlesClick(const GameObject* g) {
    for (auto& c : g->components())
        if (dynamic_cast<IPointerClickHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

} // namespace

std::variant<Vec2, std::string> FindClickPoint(Scene& scene, const std::string& target) {
    Found found = Resolve(scene, target);
    if (auto* why = std::get_if<std::string>(&found)) return *why;
    GameObject* button = std::get<GameObject*>(found);
    const std::string path = button->Path();
    if (!button->activeInHierarchy()) return path + " is hidden";
    if (!button->GetComponent<Button>()) return path + " is not a button";
    auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return path + " has no rect";

    // A button shown this frame may not be laid out yet.
    Canvas::RefreshAll(scene);
    Vec2 centre{};
    // Each corner adds a quarter of itself: x values of 100, 100, 300 and 300 give 200.
    for (const Vec3& corner : rect->GetWorldCorners())
        centre += Vec2{corner.x, corner.y} * 0.25f;

    GameObject* hit = EventSystem::Raycast(scene, centre);
    GameObject* clicked = hit;
    // The ray may hit a label or icon inside the button, so the search climbs to the nearest
    // ancestor that takes clicks. If that is another object, or there is none, the button counts
    // as covered.
    while (clicked && !HandlesClick(clicked))
        clicked = clicked->parent();
    if (clicked == button) return centre;
    if (!hit) return path + " shows nothing to press at its centre";
    return path + " is covered by " + hit->Path();
}

} // namespace engine
