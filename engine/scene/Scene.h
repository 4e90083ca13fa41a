#pragma once

#include "engine/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// The live object tree. Objects are created active under a parent (the scene root when none),
// destroyed at the end of the frame, and updated in tree order.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene the frame loop is running; set by the loop and by tests.
    static Scene* Current() { return current_; }
    static void SetCurrent(Scene* s) { current_ = s; }

    GameObject* root() const { return root_.get(); }
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Takes a detached tree (built by a loader) into the scene under `parent`; its components
    // wake and enable now, in tree order.
    GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr);
    // Several trees at once (a scene file's top-level objects): all are linked in before any
    // component wakes, so Awake can find the others.
    void Adopt(std::vector<std::unique_ptr<GameObject>> trees, GameObject* parent = nullptr);
    // Finds "/A/B/C" from the scene root, inactive objects included.
    GameObject* FindPath(const std::string& path) const;

    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // The phases of a frame, called by the frame loop.
    void FixedUpdatePass();
    void UpdatePass();
    void ResumeTasksPass();
    void FlushDestroyed();
    void SendApplicationPause(bool paused);

private:
    friend class GameObject;
    // Something that the passes walk changed: which components are live, which objects have
    // sequences, or the tree order.
    void MarkLiveChanged() { liveDirty_ = tasksDirty_ = true; }
    void MarkTasksChanged() { tasksDirty_ = true; }
    // The live components under g in tree order; unless `all`, only those the passes still call.
    void CollectLive(GameObject* g, std::vector<Component*>& out, bool all = false) const;
    // The live components in tree order, collected again only after a change. A pass run from
    // inside another pass gets a list of its own, so the outer one's stays as it was.
    template <class F> void ForEachLive(F&& f);
    void RunPendingStarts(const std::vector<Component*>& list);
    void DestroyNow(GameObject* g);

    static inline Scene* current_ = nullptr;
    std::unique_ptr<GameObject> root_;
    std::vector<Handle<GameObject>> pendingObjects_;
    std::vector<Handle<Component>> pendingComponents_;
    // What a flush is working through, kept to reuse its room: destroying allocates nothing.
    std::vector<Handle<GameObject>> flushingObjects_;
    std::vector<Handle<Component>> flushingComponents_;
    std::vector<Component*> live_;
    std::vector<Handle<GameObject>> taskOwners_;
    bool liveDirty_ = true, tasksDirty_ = true;
    int passDepth_ = 0;
};

// Shorthands for the current scene.
void Destroy(GameObject* object);
void Destroy(Component* component);

} // namespace engine
