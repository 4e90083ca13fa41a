#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/time/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// A node of the scene tree: name, active flag, layer, transform, ordered children, components.
// Children are owned by their parent; sibling order is draw order on the canvas.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // In a scene and active together with every ancestor; kept up to date as objects are
    // (de)activated or moved, so asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }

    int layer() const { return layer_; }
    void SetLayer(int layer);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* Find(const std::string& name) const; // direct children only
    // Moves this object under `parent` (null: the scene root), keeping its world placement
    // unless told otherwise.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const GameObject* ancestor) const;
    std::string Path() const; // "/Root/Child/Leaf"

    // Transform: local values are stored, world values derived through the parents.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocal().MultiplyPoint(p); }
    // Increases whenever this object's or an ancestor's transform changes: lets caches
    // (physics bodies, layouts) tell whether they must refresh.
    unsigned long long transformVersion() const;
    // Something that mirrors this object elsewhere (a physics body) watches it. A change to the
    // transform or layer of a watched object or of one of its ancestors advances watchedClock(),
    // so the mirror can tell at a glance that nothing it depends on moved.
    void Watch(bool on);
    static unsigned long long watchedClock();
    // Whether every change to this object's world transform (its own or an ancestor's)
    // advances watchedClock(): it or something under it is watched.
    bool IsWatched() const { return watchers_ > 0; }
    // Advances whenever any object gains or loses a child or a component, a component is
    // switched on or off, or children change order: with watchedClock() it lets a pass over
    // many objects tell that none of them moved and none came or went.
    static unsigned long long structureClock();
    // The structureClock() of the last such change at this object or under it (0 for none yet):
    // a cache of a subtree can tell whether changes elsewhere concern it.
    unsigned long long subtreeStructure() const { return subtreeStructure_; }
    // A layout reads this object (a widget's rect): from now on a change to one of its
    // transform values, or to its own active flag, advances layoutClock().
    void TrackLayout() { layoutTracked_ = true; }
    // A widget's rect whose position only places the widget itself: a move of it is listed in
    // layoutMoves() for the layout to take in alone, a turn or a scale changes nothing a layout
    // reads, a change of its active flag or parent advances layoutClock(). Tracking as above
    // wins.
    void TrackLayoutMoves() { layoutMovesTracked_ = true; }
    // The objects so listed since the layout last took them in; an object leaves the list when
    // it is destroyed.
    static std::vector<GameObject*>& layoutMoves();
    // Advances when something a layout reads changed: a tracked object's transform or activity,
    // or a widget's own layout values (LayoutChanged). With structureClock() it tells a layout
    // pass that found nothing to do that it need not run again yet.
    static unsigned long long layoutClock();
    static void LayoutChanged();

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first component of type T (or derived from it). Answers are remembered per type
    // until a component comes or goes, so a lookup repeated each frame is a short pointer scan.
    template <class T> T* GetComponent() const { return static_cast<T*>(LookUp<T>().found); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a list the caller keeps (cleared first), for a question asked every frame.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }

    // Sequences owned by this object.
    unsigned StartTask(Task task, const void* starter);
    void StopTask(unsigned id);
    void StopTasksOf(const void* starter);
    void StopAllTasks();
    bool HasTasks() const { return !tasks_.empty(); }
    // Resumes the sequences whose waits have ended; rethrows a sequence's exception.
    void ResumeTasks();

private:
    friend class Scene;
    friend class Component;
    friend class SceneBuilder; // links the detached trees it builds from files

    // One remembered lookup: the type's key, the first component of that type (null for none)
    // and whether there are more.
    struct Lookup {
        const void* key;
        void* found;
        bool several;
    };
    template <class T> static constexpr char kLookupKey = 0;
    template <class T> const Lookup& LookUp() const {
        const void* key = &kLookupKey<T>;
        for (const Lookup& l : lookups_)
            if (l.key == key) return l;
        Lookup l{key, nullptr, false};
        for (auto& c : components_)
            if (!c->destroyed_)
                if (T* t = dynamic_cast<T*>(c.get())) {
                    if (l.found) {
                        l.several = true;
                        break;
                    }
                    l.found = const_cast<void*>(static_cast<const void*>(t));
                }
        return lookups_.emplace_back(l);
    }
    // A component came or went: every remembered answer may be wrong.
    void ComponentsChanged();
    // This object gained or lost a child or a component, a component of it was switched on or
    // off, or its children changed order.
    void StructureChangedHere();

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        const Lookup& l = LookUp<T>();
        if (l.several) {
            for (auto& c : components_)
                if (!c->destroyed_)
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        } else if (l.found) {
            out.push_back(static_cast<T*>(l.found));
        }
        for (auto& ch : children_)
            ch->CollectInChildren<T>(out, includeInactive);
    }

    Component* Attach(std::unique_ptr<Component> c);
    // Also brings the cached activity of the subtree up to date.
    void SetScene(Scene* s);
    // The cached activity of this object alone, from its own flag and its parent's activity.
    void TakeActivityFromParent();
    void RefreshActivity();
    // Delivers Awake/OnEnable or OnDisable to this subtree after an activity change.
    void PropagateActivation(bool nowActive);
    void Activate(Component& c);
    void Deactivate(Component& c);
    bool TaskWaitOver(const TaskWait& w) const;
    void RunTask(TaskRunner& r);
    // `valueChanged`: the write altered a value (writing the same value still counts as a move
    // for the mirrors, but not for layouts).
    enum class TransformChange { Placement, Position, TurnOrScale };
    void BumpTransform(bool valueChanged = true, TransformChange what = TransformChange::Placement);
    // Lists this object in layoutMoves(), or, when too many are listed, lays everything out.
    void ListLayoutMove();
    void AddWatchers(int n);
    // The world matrix, worked out again only when this object's transform, its parent or the
    // parent's matrix changed since; `stamp` tells the children which matrix they got.
    const Mat4& WorldMatrix(unsigned long long& stamp) const;

    std::string name_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;
    std::vector<std::unique_ptr<TaskRunner>> tasks_;
    std::vector<unsigned> resumeIds_; // kept to spare an allocation each frame
    unsigned nextTaskId_ = 1;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool layoutTracked_ = false;
    bool layoutMovesTracked_ = false;
    unsigned long long subtreeStructure_ = 0;
    bool destroying_ = false;
    int layer_ = 0;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    unsigned long long transformVersion_ = 1;
    struct WorldCache {
        unsigned long long version = 0, parentStamp = 0, stamp = 0;
        Mat4 matrix;
    };
    mutable std::unique_ptr<WorldCache> world_; // apart: most frames' passes never read it
    int watchers_ = 0;                          // watches on this object and on its descendants
};

} // namespace engine
