#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

// A picture in the 3D world: a quad of `size` world units in its object's local xy plane,
// centred on the origin, facing a camera that looks along +z. Drawn with transparency after
// the opaque meshes.
class SpriteRenderer : public Component {
public:
    // The sprite's resource path; empty draws nothing.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path) { sprite_ = std::move(path); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    const char* TypeName() const override { return "SpriteRenderer"; }

private:
    std::string sprite_;
    Color color_ = Color::White();
    Vec2 size_{1, 1};
};

} // namespace engine
