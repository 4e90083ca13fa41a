#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

#include <vector>

namespace engine {

class RectTransform;

// Lines up the active children of its object, each keeping its own size: a column from the top
// down or a row from the left, `spacing` apart, inset by `padding` (x at the left and right, y at
// the top and bottom), centred across. With fitContent the object's own rect grows or shrinks
// along the line to hold them all (the content of a scrolling list). The canvas refresh arranges
// it after any change, so rows added by code take their places before the next draw.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis() const { return axis_; }
    void SetAxis(Axis a) { Set(axis_, a); }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { Set(spacing_, s); }
    Vec2 padding() const { return padding_; }
    void SetPadding(Vec2 p) { Set(padding_, p); }
    bool fitContent() const { return fitContent_; }
    void SetFitContent(bool on) { Set(fitContent_, on); }

    void Arrange();

    static void Reflect(Fields<LayoutGroup>& f);
    const char* TypeName() const override { return "LayoutGroup"; }

private:
    // A changed value tells the canvas to lay out again.
    template <class T> void Set(T& field, T value) {
        if (!(field == value)) GameObject::LayoutChanged();
        field = value;
    }

    Axis axis_ = Axis::Vertical;
    float spacing_ = 0;
    Vec2 padding_{};
    bool fitContent_ = false;
    std::vector<RectTransform*> items_; // kept between arrangements: a canvas lays out every frame
};

} // namespace engine
