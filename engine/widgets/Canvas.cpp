#include "engine/widgets/Canvas.h"

#include "engine/device/Device.h"
#include "engine/scene/Instances.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <array>
#include <optional>

namespace engine {

namespace {

Vec2 WindowPixels() {
    return {static_cast<float>(std::max(1, Device::screenWidth())),
            static_cast<float>(std::max(1, Device::screenHeight()))};
}

// The part of the window the canvas may use: all of it but the strip a banner takes.
Vec2 UsablePixels() {
    Vec2 px = WindowPixels();
    return {px.x, std::max(1.0f, px.y - static_cast<float>(Device::bottomInset()))};
}

int Depth(const GameObject* g) {
    int depth = 0;
    for (; g->parent(); g = g->parent())
        ++depth;
    return depth;
}

// Whether `a` comes before `b` in tree order: an object before what is under it, earlier
// siblings' trees before later ones.
bool BeforeInTree(const GameObject* a, const GameObject* b) {
    int da = Depth(a), db = Depth(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (; da > db; --da)
        x = x->parent();
    for (; db > da; --db)
        y = y->parent();
    if (x == y) return Depth(a) < Depth(b);
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->GetSiblingIndex() < y->GetSiblingIndex();
}

void CollectGraphics(GameObject* g, std::optional<Rect> clip, std::vector<CanvasDrawItem>& out) {
    if (!g->activeSelf()) return;
    if (auto* mask = g->GetComponent<RectMask>(); mask && mask->enabled()) {
        Rect r = mask->clipRect();
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    for (auto& c : g->components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (graphic && graphic->enabled()) out.push_back({graphic, clip.has_value(), clip.value_or(Rect{})});
    }
    for (auto& child : g->children())
        CollectGraphics(child.get(), clip, out);
}

// A scene's root canvases, each with the structure of its tree, as far as there is room.
struct RootCanvases {
    struct Entry {
        const Canvas* canvas = nullptr;
        unsigned long long structure = 0;
        bool operator==(const Entry&) const = default;
    };
    std::array<Entry, 8> entries{};
    size_t count = 0;
    bool complete = true;
    bool operator==(const RootCanvases&) const = default;
};

// What a scene's last refresh that changed nothing saw. Until the layout clock moves, a tree
// under a root canvas changes, a root canvas comes or goes, or the canvas size changes, another
// refresh would change nothing either, so it is skipped.
struct QuietRefresh {
    const Scene* scene;
    unsigned long long layout;
    unsigned long long structure; // no structure change anywhere: the same root canvases
    RootCanvases canvases;
    Vec2 size;
};
constexpr size_t kQuietScenes = 8;

std::vector<QuietRefresh>& QuietRefreshes() {
    static std::vector<QuietRefresh> quiet;
    return quiet;
}

// A canvas inside another is laid out as an ordinary rect of the outer one.
bool InsideAnotherCanvas(const GameObject* g) {
    for (const GameObject* up = g->parent(); up; up = up->parent())
        if (up->GetComponent<Canvas>()) return true;
    return false;
}

// A canvas the scene's refresh lays out, with everything under it.
bool IsRootCanvasOf(const Scene& scene, const Canvas* canvas) {
    const GameObject* g = canvas ? canvas->gameObject() : nullptr;
    return g && g->scene() == &scene && !g->IsDestroying() && !InsideAnotherCanvas(g);
}

RootCanvases RootCanvasesOf(const Scene& scene) {
    RootCanvases out;
    for (const Handle<Canvas>& h : Instances<Canvas>::Live()) {
        if (!IsRootCanvasOf(scene, h.Get())) continue;
        if (out.count == out.entries.size()) {
            out.complete = false;
            break;
        }
        out.entries[out.count++] = {h.Get(), h->gameObject()->subtreeStructure()};
    }
    return out;
}

// Whether a refresh of a whole canvas would do nothing for this moved object but take its
// new position in: a rect that is not a canvas root and that no group places.
bool TakesItsMoveInAlone(const GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    return rt && !rt->isCanvasRoot() && !(g->parent() && g->parent()->GetComponent<LayoutGroup>());
}

// Whether a refresh reaches this object: it lies under a root canvas that is not going away.
bool UnderARootCanvas(const GameObject* g) {
    const GameObject* root = nullptr;
    for (const GameObject* up = g->parent(); up; up = up->parent())
        if (up->GetComponent<Canvas>()) root = up;
    return root && !root->IsDestroying();
}

// The scene's listed moves, after a refresh that changed nothing and while nothing else
// changed since: each moved rect takes its new position in, the rest of the layout stays as
// it is. False, with nothing done, when some move needs a whole refresh.
bool TakeInMoves(Scene& scene) {
    std::vector<GameObject*>& moves = GameObject::layoutMoves();
    bool any = false;
    for (GameObject* g : moves) {
        if (g->scene() != &scene) continue;
        if (!TakesItsMoveInAlone(g)) return false;
        any = true;
    }
    if (!any) return true;
    // Taking a move in may list the object again (its position rounded back into step).
    static std::vector<GameObject*> taking;
    taking.swap(moves);
    for (GameObject* g : taking)
        if (g->scene() != &scene)
            moves.push_back(g);
        else if (UnderARootCanvas(g))
            g->GetComponent<RectTransform>()->SyncLayout();
    taking.clear();
    return true;
}

// Forgets the scene's listed moves; true when there were any.
bool DropMoves(Scene& scene) {
    std::vector<GameObject*>& moves = GameObject::layoutMoves();
    auto kept =
        std::remove_if(moves.begin(), moves.end(), [&](GameObject* g) { return g->scene() == &scene; });
    bool any = kept != moves.end();
    moves.erase(kept, moves.end());
    return any;
}

} // namespace

Canvas::Canvas() {
    Instances<Canvas>::Add(this);
}

void Canvas::All(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const Handle<Canvas>& h : Instances<Canvas>::Live())
        if (IsRootCanvasOf(scene, h.Get())) out.push_back(h.Get());
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return BeforeInTree(a->gameObject(), b->gameObject());
    });
}

void Canvas::DrawList(Scene& scene, std::vector<CanvasDrawItem>& out) {
    static std::vector<Canvas*> canvases; // one thread; kept for its room
    All(scene, canvases);
    out.clear();
    for (Canvas* canvas : canvases)
        if (canvas->isActiveAndEnabled()) CollectGraphics(canvas->gameObject(), std::nullopt, out);
}

std::vector<CanvasDrawItem> Canvas::DrawList(Scene& scene) {
    std::vector<CanvasDrawItem> out;
    DrawList(scene, out);
    return out;
}

float Canvas::scale() {
    Vec2 px = UsablePixels();
    return std::min(px.x / kReferenceSize.x, px.y / kReferenceSize.y);
}

Vec2 Canvas::size() {
    if (mode_ == ScaleMode::Fit) return kReferenceSize;
    return UsablePixels() / scale();
}

Rect Canvas::viewportPixels() {
    Vec2 px = UsablePixels();
    Vec2 used = size() * scale();
    float inset = WindowPixels().y - px.y;
    return {(px.x - used.x) * 0.5f, inset + (px.y - used.y) * 0.5f, used.x, used.y};
}

Vec2 Canvas::WindowToCanvas(Vec2 pixel) {
    Rect vp = viewportPixels();
    float fromBottom = WindowPixels().y - pixel.y;
    return Vec2{pixel.x - vp.x, fromBottom - vp.y} / scale();
}

Vec2 Canvas::CanvasToWindow(Vec2 point) {
    Rect vp = viewportPixels();
    Vec2 fromBottomLeft = point * scale() + vp.min();
    return {fromBottomLeft.x, WindowPixels().y - fromBottomLeft.y};
}

void Canvas::RefreshAll(Scene& scene) {
    std::vector<QuietRefresh>& quiet = QuietRefreshes();
    auto seen =
        std::find_if(quiet.begin(), quiet.end(), [&](const QuietRefresh& q) { return q.scene == &scene; });
    unsigned long long structure = GameObject::structureClock();
    if (seen != quiet.end() && seen->layout == GameObject::layoutClock() && seen->size == size() &&
        (GameObject::layoutMoves().empty() || TakeInMoves(scene))) {
        // With no structure change anywhere since, the root canvases are the ones seen then.
        if (seen->structure == structure) return;
        if (seen->canvases.complete && seen->canvases == RootCanvasesOf(scene)) {
            seen->structure = structure;
            return;
        }
    }
    QuietRefresh now{&scene, GameObject::layoutClock(), structure, RootCanvasesOf(scene), size()};
    DropMoves(scene); // the whole refresh takes them in
    // Each root canvas lays out alone, so any order will do: no sorted list to build each frame.
    const std::vector<Handle<Canvas>>& live = Instances<Canvas>::Live();
    for (size_t i = 0; i < live.size(); ++i)
        if (Canvas* canvas = live[i].Get(); IsRootCanvasOf(scene, canvas)) canvas->Refresh();
    // A refresh that moved something may have more to do next time (a group fitting a group).
    bool movedRects = DropMoves(scene);
    if (movedRects || now.layout != GameObject::layoutClock()) return;
    if (now.structure != GameObject::structureClock() && !(RootCanvasesOf(scene) == now.canvases)) return;
    now.structure = GameObject::structureClock();
    if (seen != quiet.end()) {
        *seen = now;
        return;
    }
    if (quiet.size() == kQuietScenes) quiet.erase(quiet.begin());
    quiet.push_back(now);
}

void Canvas::Awake() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!InsideAnotherCanvas(gameObject())) Refresh();
}

void Canvas::ListSteps(GameObject* g, int parent) {
    // Inactive panels too: they are shown later and their positions are read while hidden.
    for (auto& child : g->children()) {
        int step = -1;
        if (auto* rt = child->GetComponent<RectTransform>()) {
            steps_.push_back({rt, nullptr, parent});
            step = static_cast<int>(steps_.size()) - 1;
        }
        ListSteps(child.get(), step);
    }
    // After the children: a nested group that fits its content has its size by now.
    if (auto* layout = g->GetComponent<LayoutGroup>()) steps_.push_back({nullptr, layout, -1});
}

void Canvas::Refresh() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    rt->PlaceAsCanvasRoot(size());
    if (steps_.empty() || steps_.front().rect != rt || stepsStructure_ != gameObject()->subtreeStructure()) {
        steps_.clear();
        steps_.push_back({rt, nullptr, -1});
        ListSteps(gameObject(), 0);
        stepsStructure_ = gameObject()->subtreeStructure();
        sizes_.resize(steps_.size());
    }
    // Parents come before their children, so each rect's parent size is known when it is
    // reached; an arrangement only touches its own object and children, which are done by then.
    for (size_t i = 0; i < steps_.size(); ++i) {
        const LayoutStep& step = steps_[i];
        if (!step.rect) {
            if (step.group->enabled()) step.group->Arrange();
            continue;
        }
        const RectTransform* parent =
            step.parent >= 0 ? steps_[static_cast<size_t>(step.parent)].rect : nullptr;
        Vec2 parentSize = parent ? sizes_[static_cast<size_t>(step.parent)] : Vec2{};
        step.rect->SyncLayoutInside(parent, parentSize);
        sizes_[i] = step.rect->SizeInside(parentSize);
    }
}

} // namespace engine
