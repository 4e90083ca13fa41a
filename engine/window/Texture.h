#pragma once

#include <cstdint>
#include <memory>

namespace engine {

struct Sprite;

// An RGBA8 texture on the GPU, kept with premultiplied alpha so that filtering never pulls the
// colour of see-through pixels into an edge. Row 0 is the top of the image, so texture
// coordinate t = 0 is the top edge.
class Texture {
public:
    // `pixels` have straight alpha. `rowPixels` is the length of a source row in pixels when
    // rows are padded (0: tightly packed); `bgra` tells that bytes come in SDL's ARGB8888 order.
    Texture(int width, int height, const void* pixels, int rowPixels = 0, bool bgra = false,
            bool mipmaps = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void Bind(int unit) const;

    // A 1 x 1 white texture for plain colours.
    static std::shared_ptr<Texture> White();
    // A loaded picture, with mipmaps so that it stays smooth when drawn smaller.
    static std::shared_ptr<Texture> FromSprite(const Sprite& sprite);

private:
    unsigned id_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace engine
