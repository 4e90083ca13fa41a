/*
 * Checks that Sprite decodes a PNG into RGBA bytes, hands out the same object for a repeated path
 * and returns null for missing or damaged files. The PNG is built by hand: Png assembles the rows
 * and zlib data, Chunk frames each part, and Crc and BigEndian supply its checksum and lengths.
 */
#include "engine/resources/Sprite.h"

#include "ResourceDir.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Bitwise CRC-32 as PNG requires it. 0u - (c & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied without a branch.
uint32_t Crc(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

std::string BigEndian(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers the type as well.
std::string Chunk(const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

// An RGBA PNG with its image data in one stored (uncompressed) deflate block.
std::string Png(int w, int h, const std::vector<unsigned char>& rgba) {
    std::string raw;
    for (int y = 0; y < h; ++y) {
        // Each PNG row begins with a filter byte; zero means the pixels follow unchanged.
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data()) + y * w * 4, static_cast<std::size_t>(w) * 4);
    }
    // These two sums form the Adler-32 checksum that ends a zlib stream. It covers the
    // uncompressed bytes, filter bytes included.
    uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block has a 16-bit length, which limits raw to 65535 bytes. The 3 by 2 image needs
    // 2 * (1 + 12) = 26. The length and its complement go in low byte first, unlike the PNG
    // fields.
    auto len = static_cast<uint16_t>(raw.size());
    std::string z = {'\x78',
                     '\x01',
                     '\x01',
                     static_cast<char>(len & 0xFF),
                     static_cast<char>(len >> 8),
                     static_cast<char>(~len & 0xFF),
                     static_cast<char>((~len >> 8) & 0xFF)};
    z += raw + BigEndian((b << 16) | a);
    std::string header = BigEndian(static_cast<uint32_t>(w)) + BigEndian(static_cast<uint32_t>(h)) +
                         std::string{'\x08', '\x06', '\0', '\0', '\0'};
    return "\x89PNG\r\n\x1a\n" + Chunk("IHDR", header) + Chunk("IDAT", z) + Chunk("IEND", "");
}

using SpriteTest = ResourceDir;

} // namespace

TEST_F(SpriteTest, LoadsPixelsOncePerPath) {
    const std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0,  255, 0,
                                               1,   2, 3, 4,   5, 6,   7, 8,   9, 10, 11,  12};
    Write("Sprites/Icons/Gem.png", Png(3, 2, pixels));
    auto sprite = Sprite::Load("Sprites/Icons/Gem");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->path, "Sprites/Icons/Gem");
    EXPECT_EQ(sprite->width, 3);
    EXPECT_EQ(sprite->height, 2);
    // The third pixel has zero alpha but keeps its blue of 255, so colours must not be multiplied
    // by alpha on loading.
    EXPECT_EQ(sprite->pixels, pixels);
    EXPECT_EQ(Sprite::Load("Sprites/Icons/Gem"), sprite);
}

TEST_F(SpriteTest, MissingOrBrokenGivesNull) {
    EXPECT_EQ(Sprite::Load("Sprites/Nothing"), nullptr);
    Write("Sprites/Broken.png", "\x89PNG but not really");
    EXPECT_EQ(Sprite::Load("Sprites/Broken"), nullptr);
}
