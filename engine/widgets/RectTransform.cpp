/*
 * Turns anchors, pivot and size into a rect, and keeps each object's localPosition matched to its
 * anchoredPosition. Sizes are worked out on demand by walking up to the canvas root, while
 * positions are stored and settled in SyncLayoutAt, which compares the transform with the last
 * position written there to tell an outside move from a layout change. Setters therefore sync,
 * change the value, then sync again. The corner, bounds and hit queries all build on
 * GetWorldCorners, which syncs first.
 */
#include "engine/widgets/RectTransform.h"

#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vec2 XY(Vec3 v) {
    return {v.x, v.y};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Goes on through objects without a RectTransform, so rects deeper down are synced too.
void SyncChildren(const GameObject* g) {
    for (auto& child : g->children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) rt->SyncLayout();
        SyncChildren(child.get());
    }
}

} // namespace

RectTransform* RectTransform::parentRect() const {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Recurses up the parents until a canvas root or a parent without a rect ends the walk; the latter
// counts as zero size.
Vec2 RectTransform::size() const {
    if (canvasRoot_) return canvasSize_;
    RectTransform* parent = parentRect();
    return SizeInside(parent ? parent->size() : Vec2{});
}

// With a parent 400 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 400 * 1 - 20 = 380.
Vec2 RectTransform::SizeInside(Vec2 parentSize) const {
    if (canvasRoot_) return canvasSize_;
    return {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::ParentOffset() const {
    RectTransform* parent = parentRect();
    if (!parent) return {};
    return OffsetInside(parent->size(), parent->pivot());
}

// With a parent 400 wide, its pivot at 0.5 and both anchors at 0, x is 400 * (0 - 0.5) = -200, so
// an anchoredPosition of 0 puts the pivot on the parent's left edge.
Vec2 RectTransform::OffsetInside(Vec2 ps, Vec2 pp) const {
    return {ps.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x - pp.x),
            ps.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y - pp.y)};
}

void RectTransform::SyncLayout() const {
    // A canvas root is skipped because PlaceAsCanvasRoot sets its position; placing it from
    // anchoredPosition would undo that.
    if (!gameObject() || canvasRoot_) return;
    SyncLayoutAt(ParentOffset());
}

void RectTransform::SyncLayoutInside(const RectTransform* parent, Vec2 parentSize) const {
    if (!gameObject() || canvasRoot_) return;
    SyncLayoutAt(parent ? OffsetInside(parentSize, parent->pivot()) : Vec2{});
}

void RectTransform::SyncLayoutAt(Vec2 offset) const {
    GameObject* g = gameObject();
    g->TrackLayoutMoves();
    Vec3 local = g->localPosition();
    // A position other than the last one written is an outside move, and anchoredPosition takes it
    // over. With an offset of 50 and 60 written, a tween to 75 makes anchoredPosition 25. Before
    // the first sync there is nothing to compare with, so anchoredPosition wins.
    if (placed_ && !(local == written_)) anchoredPosition_ = XY(local) - offset;
    Vec3 wanted{anchoredPosition_.x + offset.x, anchoredPosition_.y + offset.y, local.z};
    if (!(wanted == local)) g->SetLocalPosition(wanted);
    written_ = wanted;
    placed_ = true;
}

void RectTransform::SyncTree() const {
    SyncLayout();
    if (gameObject()) SyncChildren(gameObject());
}

Vec2 RectTransform::anchoredPosition() const {
    SyncLayout();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncLayout();
    if (!(v == anchoredPosition_)) GameObject::LayoutChanged();
    anchoredPosition_ = v;
    // Syncing this object is enough: the children's offsets depend on this rect's size and pivot,
    // which stay the same.
    SyncLayout();
}

// Each layout setter first takes in any outside move of the transform, so it is not lost when
// the new values re-place the object.
void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncLayout();
    if (!(min == anchorMin_ && max == anchorMax_)) GameObject::LayoutChanged();
    anchorMin_ = min;
    anchorMax_ = max;
    // With stretched anchors the size may have changed, and with it the offset of every child
    // rect, so the whole tree is synced.
    SyncTree();
}

void RectTransform::SetPivot(Vec2 v) {
    SyncLayout();
    if (!(v == pivot_)) GameObject::LayoutChanged();
    pivot_ = v;
    SyncTree();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    SyncLayout();
    if (!(v == sizeDelta_)) GameObject::LayoutChanged();
    sizeDelta_ = v;
    SyncTree();
}

// Solves the size formula for sizeDelta. With a parent 400 wide and anchors 0 and 0.5, a width of
// 250 needs 250 - 200 = 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    RectTransform* parent = parentRect();
    Vec2 parentSize = parent ? parent->size() : Vec2{};
    Vec2 d = sizeDelta_;
    if (axis == Axis::Horizontal)
        d.x = value - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        d.y = value - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::PlaceAsCanvasRoot(Vec2 canvasSize) {
    if (!canvasRoot_ || !(canvasSize == canvasSize_)) GameObject::LayoutChanged();
    canvasRoot_ = true;
    canvasSize_ = canvasSize;
    GameObject* g = gameObject();
    // The root's place in the world hangs on every object above it.
    for (GameObject* up = g; up; up = up->parent())
        up->TrackLayout();
    // An 800 by 600 canvas with a centred pivot is placed at (400, 300), which puts the bottom
    // left corner at the origin when the object is neither rotated nor scaled.
    Vec3 pivotAt{canvasSize.x * pivot_.x, canvasSize.y * pivot_.y, 0};
    if (!(g->position() == pivotAt)) g->SetPosition(pivotAt);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    SyncLayout();
    Rect r = rect();
    Mat4 m = gameObject()->localToWorld();
    return {m.MultiplyPoint({r.x, r.y, 0}), m.MultiplyPoint({r.x, r.y + r.height, 0}),
            m.MultiplyPoint({r.x + r.width, r.y + r.height, 0}), m.MultiplyPoint({r.x + r.width, r.y, 0})};
}

// A rotated rect gives a larger box: a square of side 100 turned by 45 degrees yields about 141.
Rect RectTransform::worldRect() const {
    auto c = GetWorldCorners();
    Vec2 lo{c[0].x, c[0].y}, hi = lo;
    for (const Vec3& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    // The drawn quad seen from the front: a point is inside when it lies on the same side of all
    // four edges. Works for rotation, mirroring and perspective-free tilts alike.
    auto c = GetWorldCorners();
    float area = Cross(XY(c[2]) - XY(c[0]), XY(c[3]) - XY(c[1]));
    // The cross product of the diagonals is twice the signed area. Without this exit, a quad
    // shrunk to one point would give zero for all four sides and count as hit.
    if (std::fabs(area) < 1e-6f) return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float side = Cross(XY(c[(i + 1) % 4]) - XY(c[i]), point - XY(c[i]));
        if (side > 0) anyPositive = true;
        if (side < 0) anyNegative = true;
    }
    // Mirroring flips the sign of all the sides together, so only a mix of signs means outside. A
    // point on an edge gives zero there and counts as inside.
    return !(anyPositive && anyNegative);
}

// Projects the point onto the bottom and left edges. A point 50 along an edge of length 200 gives
// 50 * 200 / 40000 = 0.25; nothing is clamped.
Vec2 RectTransform::NormalizedPoint(Vec2 point) const {
    auto c = GetWorldCorners();
    Vec2 origin = XY(c[0]);
    auto along = [&](Vec2 edge) {
        float len2 = edge.x * edge.x + edge.y * edge.y;
        Vec2 d = point - origin;
        return len2 > 1e-12f ? (d.x * edge.x + d.y * edge.y) / len2 : 0.0f;
    };
    return {along(XY(c[3]) - origin), along(XY(c[1]) - origin)};
}

void RectTransform::Reflect(Fields<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin_)
        .Add("anchorMax", &RectTransform::anchorMax_)
        .Add("pivot", &RectTransform::pivot_)
        .Add("anchoredPosition", &RectTransform::anchoredPosition_)
        .Add("sizeDelta", &RectTransform::sizeDelta_);
}

} // namespace engine
