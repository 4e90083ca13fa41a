// Draws the leaderboard avatars: twelve friendly animal faces on coloured discs.
// Usage: AvatarArt <resources folder>; writes Sprites/Hands/Avatar01.png ... Avatar12.png.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "tools/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {

// Edge of the square picture in pixels. Shapes below use 0..1 across it with y running down, so
// one pixel is 1/256 of a unit.
constexpr int kSize = 256;

struct Rgb {
    float r, g, b;
};

// Splits 0xRRGGBB into channels of 0..1; 0xF3722C gives a red of 243 / 255, about 0.95. Bits above
// the low 24 are ignored.
Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

// A shape by its signed distance: negative inside.
using Sdf = float (*)(float x, float y, const float* p);

// p holds the centre and the radius.
float Circle(float x, float y, const float* p) {
    return std::hypot(x - p[0], y - p[1]) - p[2];
}
// p holds the centre and the two radii. The distance is exact for a circle only: along the longer
// axis it comes out short, which softens the edge a little there.
float Ellipse(float x, float y, const float* p) {
    float dx = (x - p[0]) / p[2], dy = (y - p[1]) / p[3];
    return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(p[2], p[3]);
}
// A triangle ear: the tip and two base corners.
float Triangle(float x, float y, const float* p) {
    // The largest of the three signed edge distances wins, so a point is inside only when it is
    // behind all three edges. The corners must run clockwise on screen; in the other order no
    // point tests as inside and nothing is drawn.
    float d = -1e9f;
    for (int i = 0; i < 3; ++i) {
        // The modulo closes the outline: the third edge runs from p[4], p[5] back to p[0], p[1].
        float ax = p[i * 2], ay = p[i * 2 + 1], bx = p[(i * 2 + 2) % 6], by = p[(i * 2 + 3) % 6];
        float ex = bx - ax, ey = by - ay, len = std::hypot(ex, ey);
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / len);
    }
    return d;
}
// A smile: a ring cut to its lower half.
float Smile(float x, float y, const float* p) {
    // p[3] is half the line's thickness, so 0.008 draws a line about 4 pixels wide.
    float ring = std::abs(std::hypot(x - p[0], y - p[1]) - p[2]) - p[3];
    return std::max(ring, p[1] - y);
}

// Holds 8-bit RGBA that starts fully transparent. Each Fill blends over what is already there, so
// the order of calls is the stacking order.
class Canvas {
public:
    Canvas() : pixels_(kSize * kSize * 4, 0) {}

    // The shape reads params by index with no length check: three values for Circle, four for
    // Ellipse and Smile, six for Triangle.
    void Fill(Sdf shape, std::vector<float> params, Rgb c, float alpha = 1) {
        for (int py = 0; py < kSize; ++py)
            for (int px = 0; px < kSize; ++px) {
                float x = (px + 0.5f) / kSize, y = (py + 0.5f) / kSize;
                // The distance in pixels becomes edge coverage: a pixel centred on the outline
                // gets 0.5, one half a pixel or more inside gets 1. This smooths the edges without
                // extra samples.
                float cover = std::clamp(0.5f - shape(x, y, params.data()) * kSize, 0.0f, 1.0f) * alpha;
                if (cover <= 0) continue;
                BlendOver(&pixels_[(py * kSize + px) * 4], c.r, c.g, c.b, cover);
            }
    }
    bool Save(const std::string& path) const {
        return stbi_write_png(path.c_str(), kSize, kSize, 4, pixels_.data(), kSize * 4) != 0;
    }

private:
    std::vector<unsigned char> pixels_;
};

// Floppy ears hang over the head and are drawn after it; the other kinds go behind it.
enum class Ears { Round, Pointed, Long, Floppy, None };

// Colours are 0xRRGGBB. The ears colour also paints the eye patches, and long ears use fur outside
// and ears inside.
struct Face {
    const char* animal;
    unsigned background, fur, muzzle, ears;
    Ears earShape;
    bool eyePatches;
};

// The position in this table sets the file number, bear being 01 and penguin 12, so inserting a
// row renumbers the pictures after it.
const Face kFaces[] = {
    {"bear", 0x8FD3F4, 0xA0673C, 0xE8C39E, 0x7A4A28, Ears::Round, false},
    {"cat", 0xF9C74F, 0xF3722C, 0xFFE0C7, 0xD35E1F, Ears::Pointed, false},
    {"bunny", 0xB8E986, 0xF2F2F2, 0xFFD1DC, 0xFFB3C6, Ears::Long, false},
    {"panda", 0xFFADAD, 0xFAFAFA, 0xFFFFFF, 0x222222, Ears::Round, true},
    {"fox", 0x90BE6D, 0xE76F51, 0xFFF3E6, 0xB8472F, Ears::Pointed, false},
    {"frog", 0xCDB4DB, 0x6CC24A, 0xB5E48C, 0x6CC24A, Ears::None, false},
    {"koala", 0xFFD6A5, 0x9AA5B1, 0xD9DEE3, 0x7B8794, Ears::Round, false},
    {"tiger", 0xA0C4FF, 0xF8961E, 0xFFF1D6, 0xD97706, Ears::Round, false},
    {"mouse", 0xFDFFB6, 0xB0B7C3, 0xF1E4E8, 0xF4A6B8, Ears::Round, false},
    {"puppy", 0x9BF6FF, 0xD4A373, 0xFAEDCD, 0x8B5E34, Ears::Floppy, false},
    {"pig", 0xBDE0FE, 0xFFB5C2, 0xFF8FA3, 0xFF8FA3, Ears::Pointed, false},
    {"penguin", 0xFFC6FF, 0x2B2D42, 0xF8F9FA, 0x2B2D42, Ears::None, false},
};

// Paints back to front: disc, ears, head, muzzle, eyes, nose, mouth, cheeks.
void Draw(Canvas& c, const Face& f) {
    const Rgb dark = Hex(0x2B2B2B), white = Hex(0xFFFFFF);
    // The white disc is 0.03 wider than the coloured one, which leaves a rim of about 8 pixels.
    // The corners stay transparent.
    c.Fill(Circle, {0.5f, 0.5f, 0.49f}, Hex(0xFFFFFF));
    c.Fill(Circle, {0.5f, 0.5f, 0.46f}, Hex(f.background));
    switch (f.earShape) {
    case Ears::Round:
        c.Fill(Circle, {0.29f, 0.3f, 0.11f}, Hex(f.ears));
        c.Fill(Circle, {0.71f, 0.3f, 0.11f}, Hex(f.ears));
        break;
    case Ears::Pointed:
        c.Fill(Triangle, {0.24f, 0.14f, 0.42f, 0.32f, 0.22f, 0.42f}, Hex(f.ears));
        c.Fill(Triangle, {0.76f, 0.14f, 0.78f, 0.42f, 0.58f, 0.32f}, Hex(f.ears));
        break;
    case Ears::Long:
        c.Fill(Ellipse, {0.36f, 0.24f, 0.07f, 0.17f}, Hex(f.fur));
        c.Fill(Ellipse, {0.64f, 0.24f, 0.07f, 0.17f}, Hex(f.fur));
        c.Fill(Ellipse, {0.36f, 0.25f, 0.035f, 0.12f}, Hex(f.ears));
        c.Fill(Ellipse, {0.64f, 0.25f, 0.035f, 0.12f}, Hex(f.ears));
        break;
    case Ears::Floppy:
        break;
    case Ears::None:
        break;
    }
    c.Fill(Ellipse, {0.5f, 0.56f, 0.3f, 0.27f}, Hex(f.fur));
    if (f.earShape == Ears::Floppy) {
        c.Fill(Ellipse, {0.23f, 0.5f, 0.08f, 0.17f}, Hex(f.ears));
        c.Fill(Ellipse, {0.77f, 0.5f, 0.08f, 0.17f}, Hex(f.ears));
    }
    c.Fill(Ellipse, {0.5f, 0.66f, 0.16f, 0.12f}, Hex(f.muzzle));
    if (f.eyePatches) {
        c.Fill(Ellipse, {0.39f, 0.52f, 0.07f, 0.08f}, Hex(f.ears));
        c.Fill(Ellipse, {0.61f, 0.52f, 0.07f, 0.08f}, Hex(f.ears));
    }
    // The frog is recognised by its fur colour, so a new colour in the table must be changed here
    // too. The penguin also has no ears but keeps the normal eye height.
    bool frog = f.earShape == Ears::None && f.fur == 0x6CC24A;
    float eyeY = frog ? 0.38f : 0.52f;
    if (frog) {
        c.Fill(Circle, {0.38f, eyeY, 0.08f}, Hex(f.fur));
        c.Fill(Circle, {0.62f, eyeY, 0.08f}, Hex(f.fur));
    }
    // White, pupil, then glint: each smaller circle must come after the one it sits on.
    c.Fill(Circle, {0.39f, eyeY, 0.045f}, white);
    c.Fill(Circle, {0.61f, eyeY, 0.045f}, white);
    c.Fill(Circle, {0.395f, eyeY + 0.005f, 0.028f}, dark);
    c.Fill(Circle, {0.615f, eyeY + 0.005f, 0.028f}, dark);
    c.Fill(Circle, {0.402f, eyeY - 0.008f, 0.009f}, white);
    c.Fill(Circle, {0.622f, eyeY - 0.008f, 0.009f}, white);
    c.Fill(Ellipse, {0.5f, 0.62f, 0.035f, 0.025f}, dark);
    c.Fill(Smile, {0.5f, 0.66f, 0.06f, 0.008f}, dark);
    // At 0.45 opacity the fur shows through the cheeks.
    c.Fill(Circle, {0.3f, 0.64f, 0.035f}, Hex(0xFF8FA3), 0.45f);
    c.Fill(Circle, {0.7f, 0.64f, 0.035f}, Hex(0xFF8FA3), 0.45f);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: AvatarArt <resources folder>\n");
        return 2;
    }
    std::filesystem::path folder = std::filesystem::path(argv[1]) / "Sprites" / "Hands";
    // Existing folders are fine; a failure here throws instead of returning an error.
    std::filesystem::create_directories(folder);
    int n = 0;
    for (const Face& f : kFaces) {
        Canvas c;
        Draw(c, f);
        char name[32];
        // Counting up before use makes the first file Avatar01.png.
        std::snprintf(name, sizeof name, "Avatar%02d.png", ++n);
        if (!c.Save((folder / name).string())) {
            std::fprintf(stderr, "AvatarArt: cannot write %s\n", (folder / name).c_str());
            return 1;
        }
    }
    return 0;
}
