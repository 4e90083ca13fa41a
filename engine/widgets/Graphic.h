#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

class RectTransform;

// Something drawn on a canvas over its object's rect: the base of Image and Text. The drawn
// colour is the graphic's colour times the tint a button or slider gives its target graphic
// (pressed, disabled).
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Whether the pointer can land on this graphic; a hit goes to the nearest widget that
    // handles it, this object or a parent.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    Color drawColor() const;

    RectTransform* rectTransform() const;
    // Whether a pointer at this canvas point lands on the graphic: live, a raycast target and
    // inside its drawn rect. Clipping by masks is the event system's part.
    bool HitTest(Vec2 point) const;

    static void Reflect(Fields<Graphic>& f);

protected:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

} // namespace engine
