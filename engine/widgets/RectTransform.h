#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <array>

namespace engine {

// The layout of a widget inside its parent's rect, in canvas units.
//
// The rect's size is the parent's size times (anchorMax - anchorMin) plus sizeDelta; with
// equal anchors (a point anchor) the size is sizeDelta. The anchor reference point is the point
// of the parent's rect at anchorMin + (anchorMax - anchorMin) * pivot, and anchoredPosition is
// the pivot's offset from it. The object's localPosition (x, y) is the pivot's offset from the
// parent's pivot, so
//     localPosition = anchoredPosition + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot
//                                                      - parentPivot)
// and both stay in step: setting either moves the other (tweens move widgets through the
// transform), and a change of a parent's size or pivot moves the children's localPosition while
// their anchoredPosition stays. localPosition.z is left alone. A rect whose parent has no rect
// lies in a zero-size parent at the parent's origin. On its first sync a rect places its object
// from anchoredPosition, so values loaded from a scene file win over the default transform.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Sets the rect's width or height whatever the anchors, by adjusting sizeDelta.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rect's size, and the rect in the object's local space (the pivot at the origin).
    Vec2 size() const;
    Rect rect() const;
    // The four corners in canvas space: bottom left, top left, top right, bottom right. They
    // follow the object's rotation and scale.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The bounding box of the world corners.
    Rect worldRect() const;
    // Whether a canvas point lies on the rect as drawn (rotated and scaled). A rect squashed
    // to no area (scale 0) contains nothing.
    bool ContainsScreenPoint(Vec2 point) const;
    // Where a canvas point lies across the drawn rect: (0, 0) at its bottom left corner, (1, 1)
    // at its top right, beyond them outside it. Zero on an axis the rect has no length along.
    Vec2 NormalizedPoint(Vec2 point) const;

    RectTransform* parentRect() const;

    // Brings the object's localPosition in step with anchoredPosition (or, after an outside
    // write to the transform, anchoredPosition with localPosition).
    void SyncLayout() const;
    // The same two for a caller that walks down the tree and already knows the parent rect and
    // its size (null and zero when the parent has no rect): no walk up to the canvas.
    Vec2 SizeInside(Vec2 parentSize) const;
    void SyncLayoutInside(const RectTransform* parent, Vec2 parentSize) const;
    // Used by Canvas: the root rect covers the whole canvas, with its pivot at `size * pivot`.
    void PlaceAsCanvasRoot(Vec2 size);
    bool isCanvasRoot() const { return canvasRoot_; }

    static void Reflect(Fields<RectTransform>& f);
    const char* TypeName() const override { return "RectTransform"; }

protected:
    void Awake() override { SyncLayout(); }

private:
    // localPosition.xy - anchoredPosition for the current parent and values.
    Vec2 ParentOffset() const;
    Vec2 OffsetInside(Vec2 parentSize, Vec2 parentPivot) const;
    void SyncLayoutAt(Vec2 offset) const;
    // After a change of this rect's size or pivot: this object and every rect under it.
    void SyncTree() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchoredPosition_{};
    mutable Vec3 written_{};
    mutable bool placed_ = false;
    bool canvasRoot_ = false;
    Vec2 canvasSize_{};
};

} // namespace engine
