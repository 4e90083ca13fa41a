/*
 * Takes the clip area from the object's own RectTransform, or an empty rect without one.
 */
#include "engine/widgets/RectMask.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

Rect RectMask::clipRect() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    return rt ? rt->worldRect() : Rect{};
}

} // namespace engine
