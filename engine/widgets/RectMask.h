#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

// Clips everything under its object to its rect, for drawing and for the pointer alike: the
// viewport of a scroll view. Masks nest by intersection.
class RectMask : public Component {
public:
    // The clip rect in canvas space (the bounding box of the rect as drawn).
    Rect clipRect() const;

    const char* TypeName() const override { return "RectMask"; }
};

} // namespace engine
