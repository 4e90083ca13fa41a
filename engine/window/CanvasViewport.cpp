/*
 * Fits the reference canvas into a window by whichever side is tighter; the header's conversions
 * rely on the scale staying above zero.
 */
#include "engine/window/CanvasViewport.h"

#include <algorithm>

namespace engine {

CanvasViewport CanvasViewport::Fit(int pixelWidth, int pixelHeight) {
    CanvasViewport v;
    v.pixelWidth = std::max(1, pixelWidth);
    v.pixelHeight = std::max(1, pixelHeight);
    // 1080 x 2400 pixels give min(1, 1.25) = 1 and 1080 x 2400 units.
    v.scale = std::min(static_cast<float>(v.pixelWidth) / kReferenceWidth,
                       static_cast<float>(v.pixelHeight) / kReferenceHeight);
    v.size = {static_cast<float>(v.pixelWidth) / v.scale, static_cast<float>(v.pixelHeight) / v.scale};
    return v;
}

} // namespace engine
