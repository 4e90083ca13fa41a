#include "engine/window/Texture.h"

#include "engine/resources/Sprite.h"

#include <epoxy/gl.h>
#include <vector>

namespace engine {

Texture::Texture(int width, int height, const void* pixels, int rowPixels, bool bgra, bool mipmaps)
    : width_(width), height_(height) {
    const auto* src = static_cast<const uint8_t*>(pixels);
    const size_t stride = static_cast<size_t>(rowPixels > 0 ? rowPixels : width) * 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const int r = bgra ? 2 : 0, b = bgra ? 0 : 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = src + static_cast<size_t>(y) * stride;
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            unsigned a = in[3];
            out[0] = static_cast<uint8_t>((in[r] * a + 127) / 255);
            out[1] = static_cast<uint8_t>((in[1] * a + 127) / 255);
            out[2] = static_cast<uint8_t>((in[b] * a + 127) / 255);
            out[3] = static_cast<uint8_t>(a);
        }
    }
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

std::shared_ptr<Texture> Texture::White() {
    const uint32_t white = 0xffffffffu;
    return std::make_shared<Texture>(1, 1, &white);
}

std::shared_ptr<Texture> Texture::FromSprite(const Sprite& sprite) {
    return std::make_shared<Texture>(sprite.width, sprite.height, sprite.pixels.data(), 0, false, true);
}

} // namespace engine
