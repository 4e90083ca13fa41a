#pragma once

#include "engine/math/Math.h"

namespace engine {

// Where the portrait reference canvas (1080 x 1920 units, origin bottom left, y up) sits in a
// window: scaled to fit, so one side matches the reference and the canvas extends along the
// other as far as the window goes.
struct CanvasViewport {
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int pixelWidth = 1080;
    int pixelHeight = 1920;
    float scale = 1;       // window pixels per canvas unit
    Vec2 size{1080, 1920}; // the canvas in units

    static CanvasViewport Fit(int pixelWidth, int pixelHeight);
    // A window position (pixels, origin top left) in canvas units.
    Vec2 FromWindowPixel(Vec2 pixel) const {
        return {pixel.x / scale, (static_cast<float>(pixelHeight) - pixel.y) / scale};
    }
    // A canvas position in GL pixels (origin bottom left).
    Vec2 ToPixel(Vec2 canvas) const { return canvas * scale; }
};

} // namespace engine
