#pragma once

#include "engine/widgets/Canvas.h"
#include "engine/window/CanvasRenderer.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/PassClock.h"
#include "engine/window/ScaledTarget.h"
#include "engine/window/TextRenderer.h"
#include "engine/window/WorldRenderer.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;
class Image;
class Text;
class Texture;
struct Sprite;

// Draws a scene as the window shows it: the main camera's view of the mesh and sprite
// renderers, then every canvas's images and labels on top. Needs a current GL context; reads
// the canvas placement from the screen size the window keeps in Device.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the scene now: Prepare, then Present.
    void Render(Scene& scene);
    // Collects the scene's frame without drawing it; `overlay()` may add to it before Present.
    void Prepare(Scene& scene);
    // The 3D part of that gathering: the scene's mesh and sprite renderers handed to the world
    // renderer, nothing drawn.
    void Collect(const Scene& scene);
    // Whether the prepared frame differs from the last one presented, so the window must be
    // drawn again.
    bool Changed() const;
    // The window GL pixels where the prepared frame differs from the last one presented, or
    // none when it differs too much to tell where (or nothing was presented yet).
    std::optional<Rect> ChangedPart() const;
    // Draws the prepared frame into the window's framebuffer; with `only` (window GL pixels)
    // only there, over a framebuffer that still holds the last frame presented.
    void Present(const Rect* only = nullptr);

    // A sprite's picture on the GPU, uploaded on first use; none for no sprite.
    std::shared_ptr<Texture> SpriteTexture(const std::shared_ptr<const Sprite>& sprite);
    // Nine-slice borders a sprite declares in "Sprites/Slices" (texture pixels: left, bottom,
    // right, top); none for a sprite that stretches whole.
    const std::array<float, 4>* SliceBorders(const std::string& path) const;

    WorldRenderer& world() { return world_; }
    CanvasRenderer& canvas() { return canvas_; }
    // Drawn over the scene's canvas; begun empty by each Prepare.
    CanvasRenderer& overlay() { return overlay_; }
    TextRenderer& text() { return text_; }
    PassClock& passClock() { return clock_; }
    // Whether the last Render drew the 3D view anew rather than showing the kept picture.
    bool worldRedrawn() const { return worldRedrawn_; }

private:
    void CollectWorld(const GameObject& object);
    void PrepareWorld();
    void DrawWorld(const Rect* only);
    void DrawImage(const Image& image);
    void DrawText(const Text& label);
    void LoadSlices();

    PassClock clock_;
    WorldRenderer world_;
    ScaledTarget scaled_;
    CanvasRenderer canvas_, overlay_;
    FontLibrary fonts_;
    TextRenderer text_{fonts_};
    std::map<std::shared_ptr<const Sprite>, std::shared_ptr<Texture>> sprites_;
    std::map<std::string, std::array<float, 4>> slices_;
    std::vector<CanvasDrawItem> drawList_; // this frame's, kept for its room
    // The prepared frame: the 3D view's inputs and where it lands.
    struct WorldFrame {
        bool shown = false; // a camera sees it
        WorldCamera camera;
        WorldLight light;
        Rect to;                   // window pixels
        int width = 0, height = 0; // of the offscreen picture
        bool operator==(const WorldFrame& o) const {
            return shown == o.shown && to == o.to && width == o.width && height == o.height;
        }
    };
    CanvasTarget target_, presentedTarget_;
    WorldFrame frame_, presented_;
    std::vector<UIVertex> imageMesh_; // kept between images, so drawing one allocates nothing
    bool worldChanged_ = true, worldSettled_ = false, everPresented_ = false, worldRedrawn_ = false;
};

} // namespace engine
