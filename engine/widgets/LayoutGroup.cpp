/*
 * Places the active children of an object one after another along a column or row, first resizing
 * the object's own rect to hold them if fitContent is set. Positions are anchored to the line's
 * start edge, so they do not depend on the final length.
 */
#include "engine/widgets/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <vector>

namespace engine {

void LayoutGroup::Arrange() {
    auto* self = gameObject()->GetComponent<RectTransform>();
    if (!self) return;
    bool column = axis_ == Axis::Vertical;
    std::vector<RectTransform*>& items = items_;
    items.clear();
    for (auto& child : gameObject()->children())
        if (child->activeSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);

    float inset = column ? padding_.y : padding_.x;
    if (fitContent_) {
        // Spacing counts only between items: heights 40 and 60 with padding 10 and spacing 5 give
        // 20 + 100 + 5 = 125.
        float total = 2 * inset;
        for (RectTransform* rt : items)
            total += column ? rt->size().y : rt->size().x;
        if (items.size() > 1) total += spacing_ * static_cast<float>(items.size() - 1);
        self->SetSizeWithCurrentAnchors(
            column ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, total);
    }

    float offset = inset;
    for (RectTransform* rt : items) {
        Vec2 size = rt->size();
        Vec2 pivot = rt->pivot();
        // Point anchors at the line's start edge, centred across: the child keeps its size.
        Vec2 anchor = column ? Vec2{0.5f, 1} : Vec2{0, 0.5f};
        if (!(rt->anchorMin() == anchor && rt->anchorMax() == anchor)) {
            rt->SetAnchors(anchor, anchor);
            // With both anchors at one point the size delta is the whole size, so the size read
            // before the anchors moved is restored here.
            rt->SetSizeDelta(size);
        }
        // With the numbers above and centred pivots, the column's children land at y -30 and -85.
        Vec2 place = column ? Vec2{-(0.5f - pivot.x) * size.x, -offset - (1 - pivot.y) * size.y}
                            : Vec2{offset + pivot.x * size.x, -(0.5f - pivot.y) * size.y};
        if (!(rt->anchoredPosition() == place)) rt->SetAnchoredPosition(place);
        offset += (column ? size.y : size.x) + spacing_;
    }
}

void LayoutGroup::Reflect(Fields<LayoutGroup>& f) {
    f.Add("axis", &LayoutGroup::axis_)
        .Add("spacing", &LayoutGroup::spacing_)
        .Add("padding", &LayoutGroup::padding_)
        .Add("fitContent", &LayoutGroup::fitContent_);
}

} // namespace engine
