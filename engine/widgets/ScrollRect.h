#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "engine/widgets/PointerHandlers.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/UIEvent.h"

namespace engine {

// A scroll view: a content rect moved inside a viewport rect (its own rect unless one is
// given), which clips it. Dragging moves the content with the pointer, kept inside the
// viewport's reach. The normalised position is 0..1 on each axis: 0 shows the content's left
// or bottom edge, 1 its right or top edge; an axis along which the content fits the viewport
// reads 0 and does not move. Scroll bars follow the view and move it when dragged or set.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r);
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    Scrollbar* horizontalScrollbar() const { return horizontalBar_.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const { return verticalBar_.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);

    // The viewport as the renderer clips to it, in canvas space.
    Rect clipRect() const;
    bool dragging() const { return dragging_; }

    UIEvent<Vec2> onValueChanged;

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    static void Reflect(Fields<ScrollRect>& f);
    const char* TypeName() const override { return "ScrollRect"; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Content can grow (rows added), so the bars are brought up to date each frame.
    void Update() override { UpdateBars(); }

private:
    // Moves the content by a canvas-space offset on one axis (0 x, 1 y).
    void MoveContent(int axis, float by);
    float Normalized(int axis) const;
    void SetNormalized(int axis, float v);
    void UpdateBars();
    void BindBars();
    void UnbindBars();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    Handle<Scrollbar> horizontalBar_;
    Handle<Scrollbar> verticalBar_;

    // Bars as bound, with their listener ids, so a change of bar unbinds the old one.
    Handle<Scrollbar> boundBars_[2];
    int barListeners_[2] = {0, 0};
    bool dragging_ = false;
    Vec2 dragStartPointer_;
    Rect dragStartContent_;
};

} // namespace engine
