/*
 * Turns each frame's mouse state into calls on handler components, once the canvas has been
 * refreshed. Press raycasts and stores the targets, Hold measures movement and starts a drag, and
 * Release sends the closing events and clears the targets. These steps share static state, so
 * there is one pointer and one press at a time. Targets are kept as handles and fetched again
 * before use, since one may have become empty since the press.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

#include <vector>

namespace engine {

namespace {

// A disabled component does not count, so the walk in FindUp goes on to the parent.
template <class I> bool Handles(const GameObject* g) {
    for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

bool HandlesDrag(const GameObject* g) {
    return Handles<IBeginDragHandler>(g) || Handles<IDragHandler>(g) || Handles<IEndDragHandler>(g);
}

// The nearest object from `hit` upwards that handles the event.
template <class Pred> GameObject* FindUp(GameObject* hit, Pred handles) {
    for (GameObject* g = hit; g; g = g->parent())
        if (handles(g)) return g;
    return nullptr;
}

// Sends to every live handler component of the object; the list is taken first because a
// handler may add components.
template <class I, class Call> void Send(GameObject* g, Call call) {
    if (!g) return;
    std::vector<Handle<Component>> targets;
    for (auto& c : g->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    // Each component is checked again just before its call, because an earlier handler in this
    // list may have removed or disabled it.
    for (auto& h : targets)
        if (Component* c = h.Get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<I*>(c));
}

} // namespace

void EventSystem::Install(FrameLoop& loop) {
    Scene* scene = &loop.scene();
    loop.AddPreUpdateHook([scene] {
        Canvas::RefreshAll(*scene);
        Process(*scene);
    });
}

GameObject* EventSystem::Raycast(Scene& scene, Vec2 point) {
    static std::vector<CanvasDrawItem> items; // one thread; kept for its room
    Canvas::DrawList(scene, items);
    return Raycast(items, point);
}

GameObject* EventSystem::Raycast(const std::vector<CanvasDrawItem>& items, Vec2 point) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->clipped && !it->clip.Contains(point)) continue;
        if (it->graphic->HitTest(point)) return it->graphic->gameObject();
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    Scene* scene = Scene::Current();
    return scene && Raycast(*scene, Input::mousePosition());
}

void EventSystem::Process(Scene& scene) {
    Vec2 pos = Input::mousePosition();
    // A finished press stays consumed through its release frame, so the play field's release
    // step sees it too.
    if (!Input::GetMouseButton() && !Input::GetMouseButtonUp()) pressConsumed_ = false;
    if (Input::GetMouseButtonDown()) Press(scene, pos);
    if (Input::GetMouseButton()) Hold(pos);
    if (Input::GetMouseButtonUp()) Release(scene, pos);
}

void EventSystem::Press(Scene& scene, Vec2 pos) {
    GameObject* hit = Raycast(scene, pos);
    pressConsumed_ = hit != nullptr;
    data_ = {pos, pos, {}};
    dragging_ = false;
    // OnPointerUp later goes to this same object, so it is chosen by its down handler alone.
    down_ = FindUp(hit, Handles<IPointerDownHandler>);
    click_ = FindUp(hit, Handles<IPointerClickHandler>);
    drag_ = FindUp(hit, HandlesDrag);
    Send<IPointerDownHandler>(down_.Get(), [](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void EventSystem::Hold(Vec2 pos) {
    GameObject* drag = drag_.Get();
    if (!drag) return;
    // Position advances even below the threshold, so delta is one frame's step: a pointer 6 and
    // then 12 units from the press starts the drag on the second frame with delta 6, while
    // pressPosition still gives the full 12.
    data_.delta = pos - data_.position;
    data_.position = pos;
    if (!dragging_) {
        if ((pos - data_.pressPosition).Length() < kDragThreshold) return;
        dragging_ = true;
        // The drag takes the press over: a button under a scrolling list does not click.
        if (GameObject* down = down_.Get(); down && down != drag)
            Send<IPointerUpHandler>(down, [](IPointerUpHandler& h) { h.OnPointerUp(data_); });
        // An object that takes both press and drag keeps its targets, so it still gets OnPointerUp
        // on release and may click after a drag.
        if (down_.Get() != drag) down_.Reset();
        if (click_.Get() != drag) click_.Reset();
        Send<IBeginDragHandler>(drag, [](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    if (data_.delta.x != 0 || data_.delta.y != 0)
        Send<IDragHandler>(drag, [](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::Release(Scene& scene, Vec2 pos) {
    data_.delta = pos - data_.position;
    data_.position = pos;
    Send<IPointerUpHandler>(down_.Get(), [](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    GameObject* click = click_.Get();
    // Both ends are compared after walking up, so pressing on a button's label and releasing on
    // its background still clicks.
    if (click && FindUp(Raycast(scene, pos), Handles<IPointerClickHandler>) == click)
        Send<IPointerClickHandler>(click, [](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    // dragging_ is cleared only after the call, so dragging() still returns the object inside
    // OnEndDrag.
    if (dragging_) Send<IEndDragHandler>(drag_.Get(), [](IEndDragHandler& h) { h.OnEndDrag(data_); });
    dragging_ = false;
    down_.Reset();
    click_.Reset();
    drag_.Reset();
}

// Drops the press silently: no OnPointerUp or OnEndDrag is sent.
void EventSystem::Reset() {
    pressConsumed_ = false;
    dragging_ = false;
    data_ = {};
    down_.Reset();
    click_.Reset();
    drag_.Reset();
}

} // namespace engine
