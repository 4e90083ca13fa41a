#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"

#include <string>

namespace engine {

class SceneRenderer;

// The local ad network as the window shows it, over everything the scene draws: the banner as
// a strip along the bottom (the room the canvas leaves it) and an open interstitial or rewarded
// ad as a full-window page with its countdown and close button. The page takes the pointer.
class AdOverlay {
public:
    // The close button of a page in a window of this size, in GL pixels (origin bottom left).
    static Rect CloseButton(int windowWidth, int windowHeight);

    // Adds the banner or page to the renderer's prepared frame, over the scene's canvas.
    void Draw(SceneRenderer& renderer, int windowWidth, int windowHeight);
    // A press at a window pixel (origin top left, as window systems report it) while a page is
    // open: presses its close button when it lands there. Answers whether a page took it.
    static bool Press(Vec2 pixel, int windowWidth, int windowHeight);
    static bool PageOpen();

private:
    void DrawText(SceneRenderer& renderer, const std::string& text, Vec2 centre, int pixelSize, Color color);
};

} // namespace engine
