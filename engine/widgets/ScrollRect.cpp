/*
 * Scrolls by comparing the canvas-space bounds of content and viewport and shifting the content's
 * anchoredPosition by the difference. Drags, scroll bars and the position setters all end in
 * MoveContent, after which the bars are refreshed and onValueChanged is sent. Bars report back
 * through listeners that exist while the view is enabled; refreshing them silently keeps the two
 * from calling each other in a loop.
 */
#include "engine/widgets/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectMask.h"

namespace engine {

namespace {

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Length(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

} // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

void ScrollRect::SetViewport(RectTransform* r) {
    viewport_ = r;
    // The viewport is looked up again after the assignment, so a null argument puts the mask on
    // the object's own rect. An existing mask is kept rather than doubled.
    if (RectTransform* v = viewport(); v && !v->gameObject()->GetComponent<RectMask>())
        v->gameObject()->AddComponent<RectMask>();
}

void ScrollRect::Awake() {
    SetViewport(viewport_.Get());
}

void ScrollRect::OnEnable() {
    BindBars();
    UpdateBars();
}

// A disabled view lets go of its bars, so moving them no longer scrolls it, and drops a drag in
// progress.
void ScrollRect::OnDisable() {
    UnbindBars();
    dragging_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
    UnbindBars();
    horizontalBar_ = bar;
    // UnbindBars released both bars, so both are bound again here. On an inactive view this waits
    // for OnEnable.
    if (isActiveAndEnabled()) BindBars();
    UpdateBars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
    UnbindBars();
    verticalBar_ = bar;
    if (isActiveAndEnabled()) BindBars();
    UpdateBars();
}

void ScrollRect::BindBars() {
    Handle<Scrollbar> bars[2] = {horizontalBar_, verticalBar_};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis].Get();
        // Skipping a bar that is already bound keeps repeated calls from adding a second listener.
        if (!bar || boundBars_[axis] == bar) continue;
        // The listener holds a handle instead of this, so it can check that the view still exists
        // when the bar calls.
        Handle<ScrollRect> self(this);
        barListeners_[axis] = bar->onValueChanged.AddListener([self, axis](float v) {
            if (ScrollRect* s = self.Get()) s->SetNormalized(axis, v);
        });
        boundBars_[axis] = bar;
    }
}

void ScrollRect::UnbindBars() {
    for (int axis = 0; axis < 2; ++axis) {
        if (Scrollbar* bar = boundBars_[axis].Get()) bar->onValueChanged.RemoveListener(barListeners_[axis]);
        boundBars_[axis].Reset();
        barListeners_[axis] = 0;
    }
}

Rect ScrollRect::clipRect() const {
    RectTransform* v = viewport();
    return v ? v->worldRect() : Rect{};
}

// With a viewport from 0 to 200 and content from -100 to 400, 300 units are hidden and the
// position is (0 + 100) / 300, about 0.33. The result is not clamped, so content placed beyond its
// reach reads outside 0..1.
float ScrollRect::Normalized(int axis) const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = Length(cr, axis) - Length(vr, axis);
    if (hidden <= 0) return 0;
    return (Min(vr, axis) - Min(cr, axis)) / hidden;
}

// The inverse of Normalized: with 300 hidden and the viewport starting at 0, a value of 0.5 wants
// the content to start at -150. The horizontal and vertical switches are not consulted, as they
// limit dragging only.
void ScrollRect::SetNormalized(int axis, float value) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = Length(cr, axis) - Length(vr, axis);
    if (hidden <= 0) return;
    float wantedMin = Min(vr, axis) - Clamp01(value) * hidden;
    float by = wantedMin - Min(cr, axis);
    if (by == 0) return;
    MoveContent(axis, by);
    UpdateBars();
    onValueChanged.Invoke(normalizedPosition());
}

// The content must exist; callers check that first. Under a parent scale of 2, a canvas offset of
// 50 becomes 25 local units, and a scale of 0 leaves the content where it is.
void ScrollRect::MoveContent(int axis, float by) {
    RectTransform* c = content_.Get();
    // Canvas units to the content's local units, through its parent's scale.
    GameObject* parent = c->gameObject()->parent();
    Vec3 scale = parent ? parent->lossyScale() : Vec3::One();
    float s = axis == 0 ? scale.x : scale.y;
    if (s == 0) return;
    Vec2 p = c->anchoredPosition();
    if (axis == 0)
        p.x += by / s;
    else
        p.y += by / s;
    c->SetAnchoredPosition(p);
}

float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalized(0, v);
}
float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalized(1, v);
}

// Each axis that moves sends its own event, so listeners may hear two, the first with only x
// changed.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalized(0, p.x);
    SetNormalized(1, p.y);
}

void ScrollRect::UpdateBars() {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    Scrollbar* bars[2] = {horizontalBar_.Get(), verticalBar_.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis]) continue;
        float len = Length(cr, axis);
        // A viewport of 200 over content of 500 gives a handle of 0.4. Content that fits, or has
        // no length, fills the track.
        bars[axis]->SetSize(len > 0 ? Clamp01(Length(vr, axis) / len) : 1);
        bars[axis]->SetValueWithoutNotify(Normalized(axis));
    }
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!content_) return;
    dragging_ = true;
    // Later moves are measured from this pointer position and content rect, not summed from
    // deltas. A pointer that overshoots the end must therefore come back to the same spot before
    // the content follows again.
    dragStartPointer_ = data.position;
    dragStartContent_ = content_->worldRect();
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!dragging_ || !c || !v) return;
    Vec2 moved = data.position - dragStartPointer_;
    Rect vr = v->worldRect();
    Rect now = c->worldRect();
    bool axes[2] = {horizontal_, vertical_};
    float offsets[2] = {moved.x, moved.y};
    bool changed = false;
    // With 300 hidden and the viewport starting at 0, the content's start stays within -300..0:
    // from -100, a drag of 150 asks for 50 and gets 0. Lengths are measured anew on each event, so
    // content that grows during a drag is allowed for.
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Length(now, axis) - Length(vr, axis);
        if (!axes[axis] || hidden <= 0) continue;
        // The content's edge may travel from the viewport's far edge back to its near one.
        float wanted =
            Clamp(Min(dragStartContent_, axis) + offsets[axis], Min(vr, axis) - hidden, Min(vr, axis));
        float by = wanted - Min(now, axis);
        if (by == 0) continue;
        MoveContent(axis, by);
        changed = true;
    }
    if (!changed) return;
    UpdateBars();
    // Sent once after both axes have moved, so listeners see the final position.
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::Reflect(Fields<ScrollRect>& f) {
    f.Add("content", &ScrollRect::content_)
        .Add("viewport", &ScrollRect::viewport_)
        .Add("horizontal", &ScrollRect::horizontal_)
        .Add("vertical", &ScrollRect::vertical_)
        .Add("horizontalScrollbar", &ScrollRect::horizontalBar_)
        .Add("verticalScrollbar", &ScrollRect::verticalBar_);
}

} // namespace engine
