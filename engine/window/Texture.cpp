/*
 * Uploads pictures with straight alpha as premultiplied RGBA8 textures. The constructor converts
 * the source rows into a packed buffer, sends that as level 0 and, if asked, halves the same
 * buffer repeatedly for the smaller levels. White and FromSprite are shorthands for it. The object
 * owns the GL name, so a context must be current when it is created, bound and destroyed.
 */
#include "engine/window/Texture.h"

#include "engine/resources/Sprite.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <vector>

namespace engine {

namespace {

// One mipmap level from the one above, each texel the bilinear mix at its centre as a GPU's
// halving blit takes it: done here, a start compiles no blit shaders for its first pictures.
std::vector<uint8_t> HalfLevel(const std::vector<uint8_t>& src, int w, int h, int nw, int nh) {
    std::vector<uint8_t> out(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    // Finds the two source texels around an output texel's centre and the weight of the second.
    // From 4 to 2, index 0 lands at 0.5, an even mix of texels 0 and 1; from 3 to 1 it lands at 1,
    // so only the middle texel counts.
    auto taps = [](int i, int from, int to, int& a, int& b, float& t) {
        float c = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) - 0.5f;
        // The clamps keep both indices inside the source, including a side that is already 1 long.
        c = std::clamp(c, 0.0f, static_cast<float>(from - 1));
        a = static_cast<int>(c);
        b = std::min(a + 1, from - 1);
        t = c - static_cast<float>(a);
    };
    for (int y = 0; y < nh; ++y) {
        int y0, y1;
        float ty;
        taps(y, h, nh, y0, y1, ty);
        for (int x = 0; x < nw; ++x) {
            int x0, x1;
            float tx;
            taps(x, w, nw, x0, x1, tx);
            auto at = [&](int px, int py, int c) {
                return static_cast<float>(
                    src[(static_cast<size_t>(py) * static_cast<size_t>(w) + px) * 4 + c]);
            };
            for (int c = 0; c < 4; ++c) {
                float top = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
                float bottom = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
                float v = top + (bottom - top) * ty;
                // Adding a half rounds to nearest, where the cast alone would darken each level.
                out[(static_cast<size_t>(y) * static_cast<size_t>(nw) + x) * 4 + c] =
                    static_cast<uint8_t>(v + 0.5f);
            }
        }
    }
    return out;
}

} // namespace

Texture::Texture(int width, int height, const void* pixels, int rowPixels, bool bgra, bool mipmaps)
    : width_(width), height_(height) {
    const auto* src = static_cast<const uint8_t*>(pixels);
    const size_t stride = static_cast<size_t>(rowPixels > 0 ? rowPixels : width) * 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // SDL's ARGB8888 lies in memory as B, G, R, A on a little-endian machine, so only red and blue
    // change places.
    const int r = bgra ? 2 : 0, b = bgra ? 0 : 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = src + static_cast<size_t>(y) * stride;
        uint8_t* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int x = 0; x < width; ++x, in += 4, out += 4) {
            unsigned a = in[3];
            // Adding 127 rounds the division by 255: a colour of 200 at alpha 128 becomes 100, and
            // full alpha leaves it unchanged. This comes before the mipmaps, whose mixing relies
            // on premultiplied values.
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
    int level = 0;
    // Each side halves, rounding down, and stops at 1: a 5 x 2 picture gets levels of 2 x 1 and 1
    // x 1.
    for (int w = width, h = height; mipmaps && (w > 1 || h > 1);) {
        int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        rgba = HalfLevel(rgba, w, h, nw, nh);
        w = nw;
        h = nh;
        glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    // Names the last level uploaded, so GL does not expect further ones; without mipmaps that is
    // level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

Texture::~Texture() {
    if (id_) glDeleteTextures(1, &id_);
}

// The given unit stays active afterwards, so later texture calls act on it.
void Texture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

std::shared_ptr<Texture> Texture::White() {
    // All four bytes are equal, so byte order does not matter.
    const uint32_t white = 0xffffffffu;
    return std::make_shared<Texture>(1, 1, &white);
}

std::shared_ptr<Texture> Texture::FromSprite(const Sprite& sprite) {
    // The pixels are read as tightly packed RGBA, so the sprite must hold width x height x 4
    // bytes.
    return std::make_shared<Texture>(sprite.width, sprite.height, sprite.pixels.data(), 0, false, true);
}

} // namespace engine
