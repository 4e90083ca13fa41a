#include "engine/scene/Scene.h"

#include <sstream>

namespace engine {

Scene::Scene() : root_(std::make_unique<GameObject>("")) {
    root_->SetScene(this);
}

Scene::~Scene() {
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
    return raw;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
    if (!tree) return nullptr;
    if (!parent) parent = root_.get();
    GameObject* raw = tree.get();
    raw->parent_ = parent;
    parent->children_.push_back(std::move(tree));
    raw->SetScene(this);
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
    if (!component || component->destroyed_) return;
    pendingComponents_.emplace_back(component);
}

void Scene::CollectLive(GameObject* g, std::vector<Component*>& out) const {
    if (!g->activeSelf_) return;
    for (auto& c : g->components_)
        if (c->live_) out.push_back(c.get());
    for (auto& ch : g->children_)
        CollectLive(ch.get(), out);
}

void Scene::RunPendingStarts(const std::vector<Component*>& list) {
    for (Component* c : list) {
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::FixedUpdatePass() {
    std::vector<Component*> list;
    CollectLive(root_.get(), list);
    RunPendingStarts(list);
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
}

void Scene::UpdatePass() {
    // Objects created during the pass start on the next frame.
    std::vector<Component*> list;
    CollectLive(root_.get(), list);
    RunPendingStarts(list);
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
}

void Scene::ResumeTasksPass() {
    std::vector<Handle<GameObject>> owners;
    auto collect = [&owners](auto& self, GameObject* g) -> void {
        if (!g->activeSelf_) return;
        if (g->HasTasks()) owners.emplace_back(g);
        for (auto& ch : g->children_)
            self(self, ch.get());
    };
    collect(collect, root_.get());
    for (auto& h : owners)
        if (GameObject* g = h.Get()) g->ResumeTasks();
}

void Scene::SendApplicationPause(bool paused) {
    std::vector<Component*> list;
    CollectLive(root_.get(), list);
    for (Component* c : list)
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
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
            c->destroyed_ = true;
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
            std::unique_ptr<GameObject> doomed = std::move(*it);
            sib.erase(it);
            doomed.reset();
            return;
        }
    }
}

void Scene::FlushDestroyed() {
    // Destruction callbacks may destroy more; loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        auto components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& h : components) {
            Component* c = h.Get();
            if (!c || c->destroyed_) continue;
            GameObject* g = c->gameObject_;
            if (g->activeInHierarchy()) g->Deactivate(*c);
            g->StopTasksOf(c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            std::erase_if(g->components_, [c](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& h : objects)
            if (GameObject* g = h.Get()) DestroyNow(g);
    }
}

void Destroy(GameObject* object) {
    if (object && object->scene()) object->scene()->Destroy(object);
}

void Destroy(Component* component) {
    if (component && component->gameObject() && component->gameObject()->scene())
        component->gameObject()->scene()->Destroy(component);
}

} // namespace engine
