#pragma once

#include "engine/window/CanvasRenderer.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/ScaledTarget.h"
#include "engine/window/TextRenderer.h"
#include "engine/window/WorldRenderer.h"

#include <array>
#include <map>
#include <memory>
#include <string>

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

    void Render(Scene& scene);
    // The 3D part of a frame's gathering: the scene's mesh and sprite renderers handed to the
    // world renderer, nothing drawn. Render starts with it.
    void Collect(const Scene& scene);

    // A sprite's picture on the GPU, uploaded on first use; none for no sprite.
    std::shared_ptr<Texture> SpriteTexture(const std::shared_ptr<const Sprite>& sprite);
    // Nine-slice borders a sprite declares in "Sprites/Slices" (texture pixels: left, bottom,
    // right, top); none for a sprite that stretches whole.
    const std::array<float, 4>* SliceBorders(const std::string& path) const;

    WorldRenderer& world() { return world_; }
    CanvasRenderer& canvas() { return canvas_; }
    TextRenderer& text() { return text_; }

private:
    void CollectWorld(const GameObject& object);
    void DrawWorld();
    void DrawImage(const Image& image);
    void DrawText(const Text& label);
    void LoadSlices();

    WorldRenderer world_;
    ScaledTarget scaled_;
    CanvasRenderer canvas_;
    FontLibrary fonts_;
    TextRenderer text_{fonts_};
    std::map<std::shared_ptr<const Sprite>, std::shared_ptr<Texture>> sprites_;
    std::map<std::string, std::array<float, 4>> slices_;
};

} // namespace engine
