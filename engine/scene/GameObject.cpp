/*
 * Keeps a tree of owned nodes with activity, transforms, components and running sequences. A
 * change first updates cached state, and only then do callbacks run, so they see the settled tree;
 * loops around callbacks allow for them changing it again. Changes are also published as
 * ever-growing counters, which caches compare instead of scanning objects. These counters are
 * plain globals shared by all objects, so changes must not come from several threads at once.
 * Sequences take their first step in StartTask and later ones in ResumeTasks; one stopped in the
 * middle of a step is only marked dead, and RunTask removes it afterwards.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

namespace {
unsigned long long g_transformClock = 1;
unsigned long long g_watchedClock = 1;
unsigned long long g_structureClock = 1;
unsigned long long g_layoutClock = 1;
// Incremented before use, so the first real stamp is 1 and 0 can mean that no matrix was computed
// yet.
unsigned long long g_worldStamp = 0;
// Beyond this many moves in one frame the layout is laid out whole.
constexpr size_t kMaxLayoutMoves = 64;
std::vector<GameObject*> g_layoutMoves;
} // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // The list holds raw pointers, possibly several to one object; std::erase drops them all. Only
    // objects with this flag are ever listed, so others skip the search.
    if (layoutMovesTracked_) std::erase(g_layoutMoves, this);
    // Children and components go first so their handles die with the parent.
    tasks_.clear();
    children_.clear();
    components_.clear();
}

// Callbacks follow the effective activity, not the flag: switching a child on under an inactive
// parent only records the flag. The old state is saved first because RefreshActivity overwrites it
// for the whole subtree.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool before = activeInHierarchy_;
    activeSelf_ = active;
    // Only a group placing a rect reads whether the rect is shown: listed like a move.
    if (layoutTracked_) {
        LayoutChanged();
    } else if (layoutMovesTracked_) {
        ListLayoutMove();
    }
    RefreshActivity();
    if (before != activeInHierarchy_) PropagateActivation(activeInHierarchy_);
}

// Reads the parent's cached value, so parents must be brought up to date before their children. An
// object outside any scene is inactive whatever its flag says.
void GameObject::TakeActivityFromParent() {
    activeInHierarchy_ = scene_ && activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

void GameObject::RefreshActivity() {
    TakeActivityFromParent();
    for (auto& ch : children_)
        ch->RefreshActivity();
}

void GameObject::ComponentsChanged() {
    // Remembered answers hold raw component pointers, and a remembered "none" would hide a
    // component just added.
    lookups_.clear();
    StructureChangedHere();
}

// If the clock goes from 7 to 8, this object and every ancestor store 8, while sibling branches
// keep their older numbers and their caches stay valid.
void GameObject::StructureChangedHere() {
    ++g_structureClock;
    for (GameObject* g = this; g; g = g->parent_)
        g->subtreeStructure_ = g_structureClock;
}

std::vector<GameObject*>& GameObject::layoutMoves() {
    return g_layoutMoves;
}

void GameObject::LayoutChanged() {
    ++g_layoutClock;
}

unsigned long long GameObject::layoutClock() {
    return g_layoutClock;
}

void GameObject::PropagateActivation(bool nowActive) {
    // Sequences end with the activity and are not taken up again when the object is switched back
    // on.
    if (!nowActive) StopAllTasks();
    // Index loops: a callback may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        // The reference survives growth of components_ during a callback, because the vector holds
        // pointers and the component itself does not move.
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return; // a callback switched us off again
            if (!c.awoken_) {
                // Set before the call, so that a nested activation from inside Awake does not wake
                // the component twice.
                c.awoken_ = true;
                c.Awake();
            }
            // Tested again because Awake may have disabled the component or switched the object
            // off.
            if (c.enabled_ && activeInHierarchy()) Activate(c);
        } else {
            Deactivate(c);
        }
    }
    // Children switched off themselves were not live and stay so.
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->PropagateActivation(nowActive);
}

void GameObject::Activate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (!c.enabled_ || !activeInHierarchy()) return;
    }
    // Awake may already have led to a nested activation; this keeps OnEnable to one call for each
    // time the component goes live.
    if (c.live_) return;
    c.live_ = true;
    if (scene_) scene_->MarkLiveChanged();
    c.OnEnable();
}

void GameObject::Deactivate(Component& c) {
    // A component that never went live gets no OnDisable, so the two callbacks stay paired.
    if (!c.live_) return;
    c.live_ = false;
    if (scene_) scene_->MarkLiveChanged();
    c.OnDisable();
}

// The owner is set and the lookups are cleared before Awake, so the component can already find
// itself and its siblings. On an inactive object Awake waits until PropagateActivation first
// reaches it.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged();
    if (activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && activeInHierarchy() && !raw->destroyed_) Activate(*raw);
    }
    return raw;
}

// Updates parents before children and delivers no callbacks; SetParent compares the activity
// before and after and delivers them itself.
void GameObject::SetScene(Scene* s) {
    scene_ = s;
    TakeActivityFromParent();
    for (auto& ch : children_)
        ch->SetScene(s);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

// Among children of the same name the first in sibling order wins.
GameObject* GameObject::Find(const std::string& name) const {
    for (auto& ch : children_)
        if (ch->name_ == name) return ch.get();
    return nullptr;
}

// An object counts as a child of itself; SetParent relies on this to refuse a move under itself or
// its own descendants, which would form a cycle.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (g == ancestor) return true;
    return false;
}

std::string GameObject::Path() const {
    // The topmost object adds nothing, so a Button under Canvas under the root gives
    // "/Canvas/Button" and the root itself gives an empty path.
    if (!parent_) return "";
    std::string up = parent_->Path();
    return up + "/" + name_;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (!parent && scene_) parent = scene_->root();
    // A detached root belongs to whoever built it; Scene::Adopt takes it in.
    if (!parent_ || parent == parent_ || !parent || parent->IsChildOf(this)) return;
    // World values derive from the parent chain, so they have to be read before the links change.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    bool before = activeInHierarchy();

    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; otherwise erasing the slot would destroy this
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    sib.erase(it);
    // The count covers the whole subtree: with 2 watches below, each old ancestor loses 2 and each
    // new one gains 2, and an ancestor common to both ends up unchanged. This must happen while
    // parent_ is still the old parent.
    if (watchers_ > 0) {
        parent_->AddWatchers(-watchers_);
        parent->AddWatchers(watchers_);
    }
    parent_->StructureChangedHere();
    parent_ = parent;
    parent->children_.push_back(std::move(self));
    parent->StructureChangedHere();
    SetScene(parent->scene_);
    if (scene_) scene_->MarkLiveChanged(); // the tree order changed

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent->lossyScale();
        // World scale 6 under a parent scaled by 2 gives local 3; under a zero scale the world
        // value is kept instead of dividing by zero.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Needed even when no local value was written, because the new parent alone can change the
    // world placement. The default arguments make it count as a placement change for layouts.
    BumpTransform();
    bool after = activeInHierarchy();
    if (before != after) {
        // Activation callbacks look at the new hierarchy.
        PropagateActivation(after);
    }
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A, B, C, D leaves B, C,
// D and then gives B, C, A, D. Values out of range are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    auto self = std::move(sib[static_cast<size_t>(from)]);
    sib.erase(sib.begin() + from);
    sib.insert(sib.begin() + index, std::move(self));
    // Putting the object back in its old place changes no order, so no clock advances.
    if (from == index) return;
    parent_->StructureChangedHere();
    if (scene_) scene_->MarkLiveChanged();
}

void GameObject::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void GameObject::BumpTransform(bool valueChanged, TransformChange what) {
    // Both counters advance before the test for a changed value, because mirrors must see a
    // repeated write as a move too.
    transformVersion_ = ++g_transformClock;
    if (watchers_ > 0) ++g_watchedClock;
    if (!valueChanged || !(layoutTracked_ || layoutMovesTracked_)) return;
    // A rect's size and its children's places do not depend on its turn or scale.
    if (!layoutTracked_ && what == TransformChange::TurnOrScale) return;
    // What is left for the list is a plain move of an object tracked for moves only; a new parent,
    // or any change to a fully tracked object, advances the layout clock.
    if (layoutTracked_ || what != TransformChange::Position) {
        LayoutChanged();
        return;
    }
    ListLayoutMove();
}

void GameObject::ListLayoutMove() {
    // With 64 entries already listed, the next move is not added and advances the layout clock
    // instead. Repeated moves of one object take an entry each.
    if (g_layoutMoves.size() >= kMaxLayoutMoves) {
        LayoutChanged();
        return;
    }
    if (g_layoutMoves.capacity() == 0) g_layoutMoves.reserve(kMaxLayoutMoves);
    g_layoutMoves.push_back(this);
}

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (watchers_ > 0) ++g_watchedClock;
}

// Calls with true and false must balance, since they only add to and subtract from a count. The
// clock advances either way, so a comparison made after the change notices it.
void GameObject::Watch(bool on) {
    AddWatchers(on ? 1 : -1);
    ++g_watchedClock;
}

// Counting on the ancestors as well lets an ancestor's own change see that something below is
// watched, without searching its subtree.
void GameObject::AddWatchers(int n) {
    for (GameObject* g = this; g; g = g->parent_)
        g->watchers_ += n;
}

unsigned long long GameObject::watchedClock() {
    return g_watchedClock;
}

unsigned long long GameObject::structureClock() {
    return g_structureClock;
}

// All objects draw versions from one clock, so the latest change in the chain has the largest
// number: own version 5 under a parent at 9 gives 9.
unsigned long long GameObject::transformVersion() const {
    unsigned long long v = 0;
    for (const GameObject* g = this; g; g = g->parent_)
        v = std::max(v, g->transformVersion_);
    return v;
}

void GameObject::SetLocalPosition(Vec3 p) {
    bool changed = !(p == localPosition_);
    localPosition_ = p;
    BumpTransform(changed, TransformChange::Position);
}

void GameObject::SetLocalRotation(Quat q) {
    // Normalized before comparing, so the same turn given at another length need not count as a
    // change.
    Quat n = q.Normalized();
    bool changed = !(n == localRotation_);
    localRotation_ = n;
    BumpTransform(changed, TransformChange::TurnOrScale);
}

void GameObject::SetLocalScale(Vec3 s) {
    bool changed = !(s == localScale_);
    localScale_ = s;
    BumpTransform(changed, TransformChange::TurnOrScale);
}

// Walks up to the root on every call but multiplies only where something is stale. If the parent
// recomputes and goes from stamp 11 to 12, this object's stored 11 no longer matches, so it
// recomputes and takes a new stamp, which in turn makes its own children stale.
const Mat4& GameObject::WorldMatrix(unsigned long long& stamp) const {
    unsigned long long parentStamp = 0;
    const Mat4* parentMatrix = parent_ ? &parent_->WorldMatrix(parentStamp) : nullptr;
    if (!world_) world_ = std::make_unique<WorldCache>();
    WorldCache& w = *world_;
    // Stamps are never reused, so the same parent stamp means the same parent and matrix.
    if (w.stamp == 0 || w.version != transformVersion_ || w.parentStamp != parentStamp) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        w.matrix = parentMatrix ? *parentMatrix * local : local;
        w.version = transformVersion_;
        w.parentStamp = parentStamp;
        w.stamp = ++g_worldStamp;
    }
    stamp = w.stamp;
    return w.matrix;
}

Mat4 GameObject::localToWorld() const {
    unsigned long long stamp = 0;
    return WorldMatrix(stamp);
}

// The local position is already in the parent's space, so only the parent's matrix is needed; this
// object's own turn and scale cannot move its origin.
Vec3 GameObject::position() const {
    if (!parent_) return localPosition_;
    unsigned long long stamp = 0;
    return parent_->WorldMatrix(stamp).MultiplyPoint(localPosition_);
}

void GameObject::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->worldToLocal().MultiplyPoint(p) : p);
}

Quat GameObject::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

// Solves parent * local = q for the local turn, matching the product in rotation().
void GameObject::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

// Multiplies the scales axis by axis and ignores rotations, so under a turned parent with uneven
// scale it is only an approximation.
Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale_;
    for (const GameObject* g = parent_; g; g = g->parent_)
        s = Vec3::Scale(s, g->localScale_);
    return s;
}

// ---- sequences ----

unsigned GameObject::StartTask(Task task, const void* starter) {
    // Ids start at 1, so 0 tells the caller that nothing was started.
    if (!task.Valid() || !activeInHierarchy()) return 0;
    auto runner = std::make_unique<TaskRunner>();
    runner->root = task.Release();
    // The promise keeps the runner's address, which stays valid as tasks_ grows because the runner
    // is held by pointer.
    runner->root.promise().runner = runner.get();
    runner->current = runner->root;
    runner->starter = starter;
    runner->id = nextTaskId_++;
    TaskRunner& r = *runner;
    tasks_.push_back(std::move(runner));
    if (scene_) scene_->MarkTasksChanged();
    // Copied before the first step, since a sequence that finishes at once has its runner erased
    // inside RunTask.
    unsigned id = r.id;
    RunTask(r);
    return id;
}

void GameObject::RunTask(TaskRunner& r) {
    r.running = true;
    r.wait = {};
    r.current.resume();
    r.running = false;
    // The runner may have been marked dead while it ran (its owner switched off).
    auto it = std::find_if(tasks_.begin(), tasks_.end(), [&r](auto& p) { return p.get() == &r; });
    // The position is looked up only after the step, because the step may have started or stopped
    // other sequences and shifted the list.
    if (it == tasks_.end()) return;
    if (r.dead || r.root.done()) {
        // The exception is taken out before the erase destroys its promise and rethrown after it,
        // so a failed sequence does not stay in the list.
        std::exception_ptr error = r.root.done() ? r.root.promise().error : nullptr;
        tasks_.erase(it);
        if (error) std::rethrow_exception(error);
    }
}

void GameObject::StopTask(unsigned id) {
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if ((*it)->id != id) continue;
        // Destroying a coroutine that is executing is undefined, so a sequence stopping itself is
        // only marked and RunTask erases it when the step ends.
        if ((*it)->running) {
            (*it)->dead = true;
        } else {
            tasks_.erase(it);
        }
        return;
    }
}

void GameObject::StopTasksOf(const void* starter) {
    for (auto& t : tasks_)
        if (t->starter == starter) t->dead = true;
    // A running sequence of this starter keeps its mark and is left for RunTask to erase.
    std::erase_if(tasks_, [](auto& t) { return t->dead && !t->running; });
}

void GameObject::StopAllTasks() {
    for (auto& t : tasks_)
        t->dead = true;
    std::erase_if(tasks_, [](auto& t) { return !t->running; });
}

bool GameObject::TaskWaitOver(const TaskWait& w) const {
    // Frame times and wait lengths are floats: three frames of 0.1 add up to a little less than
    // 0.3. The margin absorbs that and is far shorter than any frame.
    constexpr double kMargin = 1e-5;
    // Even a wait of zero seconds, or a condition already true, lasts until a later frame.
    if (Time::frameCount() <= w.issuedFrame) return false;
    switch (w.kind) {
    case TaskWait::Kind::None:
    case TaskWait::Kind::NextFrame:
        return true;
    case TaskWait::Kind::ScaledSeconds:
        // For a wait until 0.3, a clock at 0.299999 counts as reached because the threshold is
        // 0.29999.
        return Time::time() >= w.until - kMargin;
    case TaskWait::Kind::RealSeconds:
        return Time::unscaledTime() >= w.until - kMargin;
    case TaskWait::Kind::Condition:
        // A wait with an empty condition is over at once instead of hanging forever.
        return !w.condition || w.condition();
    }
    return true;
}

void GameObject::ResumeTasks() {
    // Only the sequences present now; ones started during this pass wait for the next frame.
    resumeIds_.clear();
    // Ids are stored rather than pointers because a step may erase other runners; each id is
    // looked up again and skipped if it is gone.
    for (auto& t : tasks_)
        resumeIds_.push_back(t->id);
    for (size_t i = 0; i < resumeIds_.size(); ++i) {
        unsigned id = resumeIds_[i];
        // An earlier step may have switched this object off, which also stopped its remaining
        // sequences.
        if (!activeInHierarchy()) return;
        auto it = std::find_if(tasks_.begin(), tasks_.end(), [id](auto& t) { return t->id == id; });
        if (it == tasks_.end() || (*it)->dead) continue;
        if (TaskWaitOver((*it)->wait)) RunTask(**it);
    }
}

} // namespace engine
