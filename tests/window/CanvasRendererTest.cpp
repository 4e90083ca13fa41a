/*
 * Draws quads straight through CanvasRenderer and reads the pixels back from a screenshot to check
 * fills, nested clips and nine-slice borders. The fixture fits a viewport to the window and clears
 * it to black; a test then issues its draws between Begin and End and captures afterwards.
 * Positions are given in canvas units, and At turns them into screenshot pixels.
 */
#include "engine/window/CanvasRenderer.h"

#include "WindowFixture.h"
#include "engine/window/Texture.h"

#include <epoxy/gl.h>

using namespace engine;

namespace {

class CanvasRendererTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function but not from this one, so
        // the check keeps the window and GL calls below from running without their setup.
        if (HasFatalFailure()) return;
        viewport = CanvasViewport::Fit(window().drawableWidth(), window().drawableHeight());
        glViewport(0, 0, viewport.pixelWidth, viewport.pixelHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    Screenshot Shot(const std::string& name) {
        Screenshot s = Screenshot::Capture(viewport.pixelWidth, viewport.pixelHeight);
        s.SavePng(OutputPath(name));
        return s;
    }
    // Screenshot pixel at a canvas position.
    const uint8_t* At(const Screenshot& s, Vec2 canvas) const {
        Vec2 p = viewport.ToPixel(canvas);
        // Canvas y grows upwards while screenshot rows count from the top, so the row is flipped:
        // in a picture 960 high, y 0 reads row 959.
        return s.Pixel(static_cast<int>(p.x), viewport.pixelHeight - 1 - static_cast<int>(p.y));
    }
    static bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

    CanvasViewport viewport;
    CanvasRenderer canvas;
};

TEST_F(CanvasRendererTest, FillsCoverTheRightPart) {
    canvas.Begin(viewport);
    auto fill = [&](Vec2 min, FillMethod m, float amount, int origin, bool clockwise = true) {
        CanvasQuad q = CanvasQuad::Rect(min, min + Vec2{400, 400}, {1, 0, 0});
        q.filled = true;
        q.fillMethod = m;
        q.fillAmount = amount;
        q.fillOrigin = origin;
        q.fillClockwise = clockwise;
        canvas.Draw(q);
    };
    // A quarter of the 400-unit width is 100, so red spans x 50 to 150: the probe at 100 hits and
    // the one at 200 misses.
    fill({50, 1450}, FillMethod::Horizontal, 0.25f, 0);
    // Filled from the top, the quad ending at y 1850 is red from 1750 up, which puts 1820 inside
    // and 1700 outside.
    fill({600, 1450}, FillMethod::Vertical, 0.25f, 1);
    fill({50, 950}, FillMethod::Radial360, 0.25f, 2, true);
    fill({600, 950}, FillMethod::Radial360, 0.75f, 0, false);
    canvas.End();
    Screenshot s = Shot("canvas_fills.png");

    struct Probe {
        Vec2 at;
        bool red;
    };
    const Probe probes[] = {
        {{100, 1650}, true},  {{200, 1650}, false}, // horizontal from the left: first quarter
        {{800, 1820}, true},  {{800, 1700}, false}, // vertical from the top: top quarter
        {{350, 1300}, true},  {{150, 1300}, false}, // radial from the top, clockwise: upper right quarter
        {{350, 1050}, false},                       // ... and not the lower right
        {{650, 1300}, true},  {{900, 1050}, true},  // radial from the bottom, counter-clockwise, three
        {{650, 1050}, false},                       // quarters: all but the lower left
    };
    for (const Probe& p : probes)
        EXPECT_EQ(IsRed(At(s, p.at)), p.red) << p.at.x << "," << p.at.y;
}

TEST_F(CanvasRendererTest, ClipsToTheInnermostRectangle) {
    canvas.Begin(viewport);
    canvas.PushClip({100, 100}, {600, 600});
    canvas.PushClip({300, 300}, {900, 900}); // only 300..600 is left
    canvas.Draw(CanvasQuad::Rect({0, 0}, {1080, 1920}, {1, 0, 0}));
    canvas.PopClip();
    canvas.PopClip();
    canvas.End();
    Screenshot s = Shot("canvas_clip.png");
    EXPECT_TRUE(IsRed(At(s, {450, 450})));
    EXPECT_FALSE(IsRed(At(s, {200, 200})));
    EXPECT_FALSE(IsRed(At(s, {700, 700})));
}

TEST_F(CanvasRendererTest, NineSliceKeepsCornersAndBlendsInOrder) {
    // A 4 x 4 texture: opaque red in the 1-pixel border, see-through in the middle.
    uint8_t px[4 * 4 * 4];
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = px + (y * 4 + x) * 4;
            bool edge = x == 0 || y == 0 || x == 3 || y == 3;
            // The middle keeps the red colour with zero alpha, so red showing up there would mean
            // blending ignored alpha.
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = edge ? 255 : 0;
        }
    }
    auto tex = std::make_shared<Texture>(4, 4, px);
    canvas.Begin(viewport);
    canvas.Draw(CanvasQuad::Rect({0, 0}, {1080, 1920}, {0, 0, 1}));
    CanvasQuad q = CanvasQuad::Rect({100, 100}, {900, 900}, Color::White(), tex);
    q.border = {1, 1, 1, 1};
    // The border is 1 texture pixel times 40, so the left edge covers x 100 to 140 and the top
    // edge y 860 to 900. The probes at x 115 and y 885 fall inside those bands.
    q.borderScale = 40; // a 40-unit frame however large the quad
    canvas.Draw(q);
    canvas.End();
    Screenshot s = Shot("canvas_slice.png");
    EXPECT_TRUE(IsRed(At(s, {115, 500})));
    EXPECT_TRUE(IsRed(At(s, {500, 885})));
    const uint8_t* middle = At(s, {500, 500});
    EXPECT_LT(middle[0], 40);
    EXPECT_GT(middle[2], 200) << "the blue underneath shows through";
    // One draw call for the untextured backdrop and one for the sliced quad, so the slices must go
    // out together.
    EXPECT_EQ(canvas.lastDrawCalls(), 2);
}

} // namespace
