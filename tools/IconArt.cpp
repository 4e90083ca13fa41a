// Draws the desktop icon: a heap of bright toys on a rounded tile, in every size a desktop asks
// for. Usage: IconArt <folder>; writes <folder>/<N>x<N>/apps/heaphunt.png for each size (the
// layout of an icon theme).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "tools/PixelBlend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace {

const int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

struct Rgb {
    float r, g, b;
};

Rgb Hex(unsigned v) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Shapes by signed distance in icon units (0..1 across): negative inside.
using Shape = std::function<float(float, float)>;

Shape RoundedBox(float cx, float cy, float hw, float hh, float r) {
    return [=](float x, float y) {
        float qx = std::abs(x - cx) - hw + r, qy = std::abs(y - cy) - hh + r;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}

Shape Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Shape Ring(float cx, float cy, float r, float width) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width; };
}

// A colour for each point, so balls can be lit from the upper left.
using Paint = std::function<Rgb(float, float)>;

Paint Flat(Rgb c) {
    return [=](float, float) { return c; };
}

Paint Lit(Rgb c, float cx, float cy, float r) {
    return [=](float x, float y) {
        float d = std::hypot(x - (cx - r * 0.35f), y - (cy - r * 0.35f)) / (r * 1.6f);
        float t = std::clamp(d, 0.0f, 1.0f);
        return t < 0.25f ? Mix(Hex(0xFFFFFF), c, t / 0.25f)
                         : Mix(c, Mix(c, Hex(0x000000), 0.35f), (t - 0.25f) / 0.75f);
    };
}

class Canvas {
public:
    explicit Canvas(int size) : size_(size), pixels_(size * size * 4, 0) {}

    void Fill(const Shape& shape, const Paint& paint, float alpha = 1) {
        for (int py = 0; py < size_; ++py)
            for (int px = 0; px < size_; ++px) {
                float x = (px + 0.5f) / size_, y = (py + 0.5f) / size_;
                float cover = std::clamp(0.5f - shape(x, y) * size_, 0.0f, 1.0f) * alpha;
                if (cover <= 0) continue;
                Rgb c = paint(x, y);
                BlendOver(&pixels_[(py * size_ + px) * 4], c.r, c.g, c.b, cover);
            }
    }
    bool Save(const std::string& path) const {
        return stbi_write_png(path.c_str(), size_, size_, 4, pixels_.data(), size_ * 4) != 0;
    }

private:
    int size_;
    std::vector<unsigned char> pixels_;
};

struct Ball {
    float x, y, r;
    unsigned colour;
};

// Back to front: the heap's lower row first, then the toys resting on it.
const Ball kHeap[] = {
    {0.25f, 0.74f, 0.15f, 0xE63946}, {0.50f, 0.76f, 0.16f, 0x2A9D8F}, {0.75f, 0.74f, 0.15f, 0xF4A261},
    {0.37f, 0.55f, 0.14f, 0x8E7DBE}, {0.63f, 0.55f, 0.14f, 0xFFD166},
};

void Draw(Canvas& c) {
    Rgb top = Hex(0x6EC6FF), bottom = Hex(0x1D5FA8);
    c.Fill(RoundedBox(0.5f, 0.5f, 0.47f, 0.47f, 0.17f), [=](float, float y) { return Mix(top, bottom, y); });
    // A cube stands among the balls so the heap reads as toys, not fruit.
    c.Fill(RoundedBox(0.5f, 0.38f, 0.11f, 0.11f, 0.03f), Flat(Hex(0x4CC9F0)));
    c.Fill(RoundedBox(0.5f, 0.33f, 0.11f, 0.06f, 0.03f), Flat(Hex(0x9BE7FF)));
    for (const Ball& b : kHeap)
        c.Fill(Disc(b.x, b.y, b.r), Lit(Hex(b.colour), b.x, b.y, b.r));
    // The hunt: a loupe over the top of the heap.
    c.Fill(Disc(0.68f, 0.30f, 0.13f), Flat(Hex(0xFFFFFF)), 0.35f);
    c.Fill(Ring(0.68f, 0.30f, 0.13f, 0.035f), Flat(Hex(0xFFFFFF)));
    c.Fill(
        [](float x, float y) {
            // The handle: a thick segment down to the right of the lens.
            float ax = 0.77f, ay = 0.39f, bx = 0.90f, by = 0.52f;
            float t = std::clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) /
                                     ((bx - ax) * (bx - ax) + (by - ay) * (by - ay)),
                                 0.0f, 1.0f);
            return std::hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) - 0.04f;
        },
        Flat(Hex(0xFFFFFF)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: IconArt <folder>\n");
        return 2;
    }
    for (int size : kSizes) {
        std::filesystem::path folder =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(folder);
        Canvas c(size);
        Draw(c);
        if (!c.Save((folder / "heaphunt.png").string())) {
            std::fprintf(stderr, "IconArt: cannot write %s\n", (folder / "heaphunt.png").c_str());
            return 1;
        }
    }
    return 0;
}
