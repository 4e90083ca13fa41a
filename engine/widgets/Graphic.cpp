/*
 * Works out a graphic's drawn colour and answers pointer hits against the RectTransform on the
 * same object.
 */
#include "engine/widgets/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->GetComponent<RectTransform>() : nullptr;
}

// Colour and alpha play no part, so a fully transparent graphic can still be hit; one without a
// RectTransform cannot.
bool Graphic::HitTest(Vec2 point) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(point);
}

void Graphic::Reflect(Fields<Graphic>& f) {
    f.Add("color", &Graphic::color_).Add("raycastTarget", &Graphic::raycastTarget_);
}

} // namespace engine
