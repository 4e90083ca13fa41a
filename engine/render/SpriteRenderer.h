#pragma once

#include "engine/math/Math.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

#include <memory>

namespace engine {

// A picture in the 3D world: a quad of `size` world units in its object's local xy plane,
// centred on the origin, facing a camera that looks along +z. Drawn with transparency after
// the opaque meshes.
class SpriteRenderer : public Component {
public:
    // No sprite draws nothing.
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    static void Reflect(Fields<SpriteRenderer>& f) {
        f.Add("sprite", &SpriteRenderer::sprite_)
            .Add("color", &SpriteRenderer::color_)
            .Add("size", &SpriteRenderer::size_);
    }
    const char* TypeName() const override { return "SpriteRenderer"; }

private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_ = Color::White();
    Vec2 size_{1, 1};
};

} // namespace engine
