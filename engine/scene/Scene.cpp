/*
 * Owns a tree of objects under a root made by the constructor, and runs the frame's passes over
 * it. Additions link into the tree at once and tell the parent through StructureChangedHere, while
 * Destroy only queues a handle that FlushDestroyed works through later. The update and task passes
 * walk cached lists, which are collected again only when a dirty flag is set, so whatever changes
 * liveness, tree order or task ownership must set that flag.
 */
#include "engine/scene/Scene.h"

#include <sstream>

namespace engine {

Scene::Scene() : root_(std::make_unique<GameObject>("")) {
    root_->SetScene(this);
}

Scene::~Scene() {
    // Cleared first, so callbacks run by the teardown below no longer get this scene from
    // Current(). The child count is read again on each turn, so objects those callbacks add are
    // destroyed too.
    if (current_ == this) current_ = nullptr;
    // Everything goes, with the callbacks a component expects when its scene unloads.
    while (root_->childCount() > 0) {
        GameObject* last = root_->GetChild(root_->childCount() - 1);
        DestroyNow(last);
    }
}

GameObject* Scene::CreateObject(const std::string& name, GameObject* parent) {
    if (!parent) parent = root_.get();
    auto obj = std::make_unique<GameObject>(name);
    GameObject* raw = obj.get();
    raw->parent_ = parent;
    raw->SetScene(this);
    parent->children_.push_back(std::move(obj));
    parent->StructureChangedHere();
    return raw;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (!tree) return nullptr;
    if (!parent) parent = root_.get();
    GameObject* raw = tree.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(tree));
    parent->StructureChangedHere();
    raw->SetScene(this);
    // Activation comes last because it can run component code, which by then finds the tree linked
    // and its scene set. Under an inactive parent nothing is activated here.
    if (raw->activeInHierarchy()) raw->PropagateActivation(true);
    return raw;
}

void Scene::Adopt(std::vector<std::unique_ptr<GameObject>> trees, GameObject* parent) {
    if (!parent) parent = root_.get();
    std::vector<GameObject*> linked;
    for (auto& tree : trees) {
        if (!tree) continue;
        linked.push_back(tree.get());
        tree->parent_ = parent;
        parent->children_.push_back(std::move(tree));
        parent->StructureChangedHere();
        // `tree` is null after the move above, so the object is reached through the raw pointer
        // saved in `linked`.
        linked.back()->SetScene(this);
    }
    for (GameObject* g : linked)
        if (g->activeInHierarchy()) g->PropagateActivation(true);
}

GameObject* Scene::FindPath(const std::string& path) const {
    GameObject* g = root_.get();
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Skips the empty parts made by leading, doubled or trailing slashes: "/A//B/" is looked
        // up as A, then B. A path with no parts at all stays at the root and gives null.
        if (part.empty()) continue;
        g = g->Find(part);
        if (!g) return nullptr;
    }
    return g == root_.get() ? nullptr : g;
}

void Scene::Destroy(GameObject* object) {
    if (!object || object == root_.get() || object->destroying_) return;
    object->destroying_ = true;
    pendingObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
    // Unlike an object, a component is not marked when queued, so it can be queued twice; the
    // flush skips an entry that is already gone or destroyed.
    if (!component || component->destroyed_) return;
    pendingComponents_.emplace_back(component);
}

void Scene::CollectLive(GameObject* g, std::vector<Component*>& out, bool all) const {
    // Stopping at an inactive object leaves out its whole subtree, so the parents of each object
    // reached need no check.
    if (!g->activeSelf_) return;
    // A component that skips both updates is still collected until it has started, otherwise its
    // Start would not run from the passes.
    for (auto& c : g->components_)
        if (c->live_ && (all || !c->started_ || !c->skipsUpdate_ || !c->skipsFixedUpdate_))
            out.push_back(c.get());
    for (auto& ch : g->children_)
        CollectLive(ch.get(), out, all);
}

template <class F> void Scene::ForEachLive(F&& f) {
    if (passDepth_ > 0) {
        std::vector<Component*> own;
        CollectLive(root_.get(), own);
        f(own);
        return;
    }
    if (liveDirty_) {
        live_.clear();
        CollectLive(root_.get(), live_);
        // Reset before the callbacks run, so a change they make marks the list stale again for the
        // next pass.
        liveDirty_ = false;
    }
    // Callbacks only mark the list stale; it is collected again at the next pass.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(passDepth_);
    f(live_);
}

// A component is live exactly while it is enabled, awake and in the active tree, so `live_`
// answers isActiveAndEnabled without walking up the parents.
void Scene::RunPendingStarts(const std::vector<Component*>& list) {
    for (Component* c : list) {
        // Both flags are read at the moment of the call, since an earlier Start in this loop may
        // have disabled this component. `started_` is set before Start, so a pass nested inside it
        // does not start the component again.
        if (!c->started_ && c->live_) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::FixedUpdatePass() {
    ForEachLive([this](const std::vector<Component*>& list) {
        RunPendingStarts(list);
        for (Component* c : list) {
            if (!c->started_ || !c->live_ || c->skipsFixedUpdate_) continue;
            c->FixedUpdate();
            // The flag can turn on during the call itself; the next collection then drops the
            // component if it skips Update as well.
            if (c->skipsFixedUpdate_) liveDirty_ = true;
        }
    });
}

void Scene::UpdatePass() {
    // Objects created during the pass start on the next frame.
    ForEachLive([this](const std::vector<Component*>& list) {
        // Every pending Start in the list is handled before the first Update, so an Update can
        // count on live components later in the list having started.
        RunPendingStarts(list);
        for (Component* c : list) {
            if (!c->started_ || !c->live_ || c->skipsUpdate_) continue;
            c->Update();
            if (c->skipsUpdate_) liveDirty_ = true;
        }
    });
}

void Scene::ResumeTasksPass() {
    if (tasksDirty_) {
        taskOwners_.clear();
        auto collect = [this](auto& self, GameObject* g) -> void {
            if (!g->activeSelf_) return;
            if (g->HasTasks()) taskOwners_.emplace_back(g);
            for (auto& ch : g->children_)
                self(self, ch.get());
        };
        collect(collect, root_.get());
        tasksDirty_ = false;
    }
    // Sequences started during the pass mark the list stale without changing it.
    for (size_t i = 0, n = taskOwners_.size(); i < n && i < taskOwners_.size(); ++i)
        if (GameObject* g = taskOwners_[i].Get()) g->ResumeTasks();
}

void Scene::SendApplicationPause(bool paused) {
    // Rare, and every live component hears it: a walk of its own.
    std::vector<Component*> list;
    // Passing true brings in started components that skip both updates, which `live_` leaves out.
    CollectLive(root_.get(), list, true);
    for (Component* c : list)
        if (c->live_) c->OnApplicationPause(paused);
}

void Scene::DestroyNow(GameObject* g) {
    // OnDisable for what was live, then OnDestroy for everything that woke, children first.
    if (g->activeInHierarchy()) g->PropagateActivation(false);
    g->StopAllTasks();
    auto destroyTree = [](auto& self, GameObject* node) -> void {
        for (size_t i = node->children_.size(); i-- > 0;)
            self(self, node->children_[i].get());
        for (auto& c : node->components_) {
            if (c->destroyed_) continue;
            // Set before OnDestroy, so a Destroy call for this component from inside the callback
            // is ignored.
            c->destroyed_ = true;
            node->ComponentsChanged();
            if (c->awoken_) c->OnDestroy();
        }
        node->tasks_.clear();
    };
    destroyTree(destroyTree, g);
    GameObject* parent = g->parent_;
    if (!parent) return;
    auto& sib = parent->children_;
    for (auto it = sib.begin(); it != sib.end(); ++it) {
        if (it->get() == g) {
            // Ownership is taken out before the erase, so the object's destructor runs only once
            // the sibling list is whole again and the parent has been told.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            sib.erase(it);
            parent->StructureChangedHere();
            doomed.reset();
            return;
        }
    }
}

void Scene::FlushDestroyed() {
    // Destruction callbacks may destroy more; loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // After the swap, requests made by callbacks land in the other vector, so the one being
        // walked does not change.
        flushingComponents_.swap(pendingComponents_);
        for (auto& h : flushingComponents_) {
            Component* c = h.Get();
            if (!c || c->destroyed_) continue;
            GameObject* g = c->gameObject_;
            if (g->activeInHierarchy()) g->Deactivate(*c);
            g->StopTasksOf(c);
            c->destroyed_ = true;
            g->ComponentsChanged();
            if (c->awoken_) c->OnDestroy();
            std::erase_if(g->components_, [c](auto& p) { return p.get() == c; });
        }
        flushingComponents_.clear();
        // Swapped only after the components are done: an object queued by a component's OnDestroy
        // goes in this same round, while a component queued there waits for the next.
        flushingObjects_.swap(pendingObjects_);
        for (auto& h : flushingObjects_)
            if (GameObject* g = h.Get()) DestroyNow(g);
        flushingObjects_.clear();
    }
}

void Destroy(GameObject* object) {
    // The request goes to the object's own scene, whichever one is current; an object without a
    // scene is left alone.
    if (object && object->scene()) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->scene())
        component->gameObject()->scene()->Destroy(component);
}

} // namespace engine
