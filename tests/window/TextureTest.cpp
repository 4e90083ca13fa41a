#include "engine/window/Texture.h"

#include "WindowFixture.h"

#include <array>
#include <epoxy/gl.h>
#include <vector>

using namespace engine;

namespace {

class TextureTest : public WindowFixture {};

std::vector<uint8_t> Level(const Texture& t, int level, int& width, int& height) {
    t.Bind(0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Each smaller picture of a mipmapped texture mixes the one above it, down to a single pixel:
// a sprite drawn small keeps its colours.
TEST_F(TextureTest, MipmapLevelsMixTheLevelAbove) {
    // 4 x 2: red on the left half, blue on the right.
    std::vector<uint32_t> pixels(8);
    for (int i = 0; i < 8; ++i)
        pixels[static_cast<size_t>(i)] = (i % 4) < 2 ? 0xff0000ffu : 0xffff0000u; // RGBA bytes, little-endian
    Texture t(4, 2, pixels.data(), 0, false, true);
    int w = 0, h = 0;
    std::vector<uint8_t> one = Level(t, 1, w, h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 1);
    EXPECT_EQ((std::array<int, 4>{one[0], one[1], one[2], one[3]}), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ((std::array<int, 4>{one[4], one[5], one[6], one[7]}), (std::array<int, 4>{0, 0, 255, 255}));
    std::vector<uint8_t> last = Level(t, 2, w, h);
    ASSERT_EQ(w, 1);
    ASSERT_EQ(h, 1);
    EXPECT_NEAR(last[0], 128, 1);
    EXPECT_EQ(last[1], 0);
    EXPECT_NEAR(last[2], 128, 1);
    EXPECT_EQ(last[3], 255);
}

} // namespace
