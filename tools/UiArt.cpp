// Draws the game's interface art: buttons, panels, bars, icons for gold, energy and stars, the
// four props, chests, tick and cross, the guide's hand and a few symbols, in one style: soft
// gradients under a dark outline with a glossy highlight, shapes built from signed distances.
// Usage: UiArt <resources folder> [--sheet FILE]; writes Sprites/UI/<name>.png and the
// nine-slice borders in Sprites/Slices.json; --sheet also writes every sprite on one page.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
constexpr float kPi = 3.14159265f;

struct V2 {
    float x, y;
};
V2 operator+(V2 a, V2 b) {
    return {a.x + b.x, a.y + b.y};
}
V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
V2 operator*(V2 a, float s) {
    return {a.x * s, a.y * s};
}
float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(V2 a) {
    return std::sqrt(Dot(a, a));
}
// Image y grows downwards, so a positive angle turns clockwise on the page: {0, -64}, which points
// up, becomes {64, 0} at 90 degrees and points right.
V2 Rot(V2 p, float deg) {
    float a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Straight colour, not multiplied by alpha, with channels from 0 to 1. Picture::Paint does the
// multiplying when it lays the colour down.
struct Rgba {
    float r, g, b, a = 1;
};
Rgba Hex(unsigned v, float a = 1) {
    return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, a};
}
// Alpha is blended along with the colour, which is what lets a gradient fade out. t is not clamped
// here, so Vertical and Radial clamp it before they call.
Rgba Mix(Rgba p, Rgba q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
// Negative f goes towards a near-black purple by -f, positive f towards white. Both targets have
// alpha 1, so a translucent colour would also gain opacity: alpha 0.5 with f 0.5 gives 0.75.
Rgba Shade(Rgba c, float f) {
    return f < 0 ? Mix(c, Hex(0x1a0f24), -f) : Mix(c, Hex(0xffffff), f);
}

// ---- shapes: signed distance in pixels, negative inside; image y grows downwards ----
using Sdf = std::function<float(V2)>;

// Like the other shape builders, it hands back a closure that outlives the arguments, so they are
// captured by copy; captured references would dangle.
Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Len(p - c) - r; };
}
// half is the full half size with the rounding included, so a larger round does not make the box
// bigger. Keep round at or below the smaller half side: equal to it gives a pill, as in the bars,
// and beyond it the ends turn pointed.
Sdf Box(V2 c, V2 half, float round = 0, float deg = 0) {
    return [=](V2 p) {
        // The point is turned back into the box's own frame instead of turning the box. After the
        // next line q is measured from a core that is smaller by round on each side.
        V2 q = Rot(p - c, -deg);
        q = {std::fabs(q.x) - half.x + round, std::fabs(q.y) - half.y + round};
        V2 out{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // Just one of the first two terms is non-zero: the length outside the core, or the
        // negative depth inside it. With half.x 50 and round 10, a point 50 to the right of the
        // centre has q.x = 10, and 10 + 0 - 10 puts it on the edge.
        return Len(out) + std::min(std::max(q.x, q.y), 0.0f) - round;
    };
}
// The edge is exact but the distance away from it is scaled by the smaller radius, so an outline
// comes out wider along the long axis. With radii {22, 13}, the value 6 lies 6 pixels out on the
// short axis and about 10 on the long one.
Sdf Ellipse(V2 c, V2 radii) {
    return [=](V2 p) {
        V2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        return (Len(q) - 1) * std::min(radii.x, radii.y);
    };
}
Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        V2 pa = p - a, ba = b - a;
        // h is how far along the segment the nearest point lies, and clamping it to the ends is
        // what makes them round. a and b must differ, or this divides zero by zero.
        float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}
// Takes corners in either winding order, and concave outlines too. It needs at least one corner,
// and neighbouring corners must differ because the edge length is a divisor.
Sdf Polygon(std::vector<V2> v) {
    return [v = std::move(v)](V2 p) {
        // d holds the squared distance to the nearest edge, so one square root at the end is
        // enough. s is the side: 1 outside, -1 inside.
        float d = Dot(p - v[0], p - v[0]), s = 1;
        // j trails i by one corner, starting at the last, so the first edge handled is the one
        // that closes the outline.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            V2 e = v[j] - v[i], w = p - v[i];
            V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Tests whether a horizontal ray from p crosses this edge, for edges running up or
            // down. The sign flips at a crossing, so an odd number leaves p inside. The mix of >=
            // and < keeps a corner shared by two edges from being counted twice.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
// The band is twice halfWidth across: r 40 with halfWidth 20 covers radii 20 to 60.
Sdf Ring(V2 c, float r, float halfWidth) {
    return [=](V2 p) { return std::fabs(Len(p - c) - r) - halfWidth; };
}
// Part of a ring from one angle to another (degrees, clockwise on the page), with round ends.
Sdf Arc(V2 c, float r, float halfWidth, float fromDeg, float toDeg) {
    // Centres of the two round end caps, worked out once here and not again for each pixel.
    auto at = [=](float deg) { return c + V2{std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)} * r; };
    V2 a = at(fromDeg), b = at(toDeg);
    return [=](V2 p) {
        float deg = std::atan2(p.y - c.y, p.x - c.x) * 180 / kPi;
        // Degrees clockwise from the start of the arc, in 0 to 360. Adding 720 keeps the value
        // positive, since fmod keeps the sign of its input. With fromDeg 20, a point at -70 gives
        // 630, then 270, which is just the end of an arc to 290. toDeg must not be below fromDeg.
        float along = std::fmod(deg - fromDeg + 720, 360.0f);
        if (along <= toDeg - fromDeg) return std::fabs(Len(p - c) - r) - halfWidth;
        // Outside the sweep the nearest part of the arc is one of its ends, so the distance to
        // that end point less halfWidth draws a round cap.
        return std::min(Len(p - a), Len(p - b)) - halfWidth;
    };
}
Sdf Star(V2 c, float outer, float inner, int points, float round) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -90 puts the first tip straight up. Even steps are tips and odd ones
        // notches, so five points make ten corners 36 degrees apart.
        float a = (-90 + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kPi / 180;
        // The corners are drawn in by round and the finished outline is grown by the same amount
        // below, which rounds the tips without moving them: outer 72 with round 9 places them at
        // 63, and they reach 72 again.
        float r = (i % 2 ? inner : outer) - round;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    Sdf poly = Polygon(v);
    return [=](V2 p) { return poly(p) - round; };
}
// The smaller distance wins, so joined parts act as one shape. Unite parts before outlining them:
// outlined one by one, they would show ink where they meet.
Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
Sdf Union(std::vector<Sdf> all) {
    return [=](V2 p) {
        // An empty list stays this far away from all pixels and so paints nothing.
        float d = 1e9f;
        for (const Sdf& s : all)
            d = std::min(d, s(p));
        return d;
    };
}
// Negating b swaps its inside and outside, so the larger value is negative just where p is in a
// and not in b.
Sdf Cut(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
Sdf Inter(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
// Shifts the zero level of the distance: positive r fattens the shape and rounds its outer
// corners, negative r insets it.
Sdf Grow(Sdf a, float r) {
    return [=](V2 p) { return a(p) - r; };
}
// Moving a shape means sampling it at the point moved back. Turn does the same with the angle.
Sdf Move(Sdf a, V2 by) {
    return [=](V2 p) { return a(p - by); };
}
Sdf Turn(Sdf a, V2 centre, float deg) {
    return [=](V2 p) { return a(centre + Rot(p - centre, -deg)); };
}

// ---- paints ----
using Paint = std::function<Rgba(V2)>;
Paint Solid(Rgba c) {
    return [=](V2) { return c; };
}
// Top colour at y0 to bottom colour at y1.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // Beyond y0 and y1 the end colours simply continue. The two must differ, since their gap is
    // the divisor.
    return [=](V2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}
Paint Radial(Rgba inner, Rgba outer, V2 c, float r) {
    return [=](V2 p) { return Mix(inner, outer, std::clamp(Len(p - c) / r, 0.0f, 1.0f)); };
}

// An RGBA picture kept premultiplied while layers are painted over one another.
class Picture {
public:
    // Four floats a pixel, row by row from the top left, all zero and so fully transparent. The
    // art functions below paint layers into it back to front, and Save turns the result into
    // bytes.
    Picture(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // The leading colons on the paint type are needed because this method has the same name and
    // hides it inside the class.
    void Paint(const Sdf& shape, const ::Paint& paint, float opacity = 1) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                // Pixels are sampled at their centres; without the half, shapes would sit half a
                // pixel off.
                V2 p{x + 0.5f, y + 0.5f};
                // Turns distance into coverage over a one-pixel soft edge: a centre 0.5 or more
                // inside is fully covered, one on the edge is half covered, one 0.5 outside gets
                // nothing. This works because shapes measure in pixels; a scaled distance would
                // blur or harden the edge.
                float cover = std::clamp(0.5f - shape(p), 0.0f, 1.0f) * opacity;
                if (cover <= 0) continue;
                Rgba c = paint(p);
                float a = c.a * cover;
                float* o = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                // The paint's colour is multiplied by its alpha here, while what lies below
                // already is, so that is just dimmed by 1 - a. Half-opaque red over opaque white
                // gives {1, 0.5, 0.5, 1}.
                o[0] = c.r * a + o[0] * (1 - a);
                o[1] = c.g * a + o[1] * (1 - a);
                o[2] = c.b * a + o[2] * (1 - a);
                o[3] = a + o[3] * (1 - a);
            }
        }
    }
    // The house style: a dark outline around a filled shape.
    void Outlined(const Sdf& shape, const ::Paint& fill, float outline, Rgba outlineColour) {
        // The outline is a larger solid copy under the fill, so it lies wholly outside the shape:
        // leave that much room to the picture's border. It also shows through a translucent fill.
        Paint(Grow(shape, outline), Solid(outlineColour));
        Paint(shape, fill);
    }
    // A soft white sheen over the upper part of a shape.
    void Gloss(const Sdf& shape, float fromY, float toY, float strength = 0.45f) {
        // The sheen is inset by 2 pixels or 8 percent of its height, whichever is more, so it
        // stays clear of the outline: from 16 to 84 that is 5.44 pixels. The second shape is the
        // half plane above toY.
        Sdf band =
            Inter(Grow(shape, -std::max(2.0f, (toY - fromY) * 0.08f)), [=](V2 p) { return p.y - toY; });
        // The sheen reaches zero alpha at toY, just where the band is cut, so the cut leaves no
        // visible line.
        Paint(band, Vertical(Hex(0xffffff, strength), Hex(0xffffff, 0.0f), fromY, toY));
    }
    // A blurred dark copy below, as if the shape floated over the page.
    void Shadow(const Sdf& shape, V2 offset, float blur, float strength) {
        // Call this before painting the shape itself, as it darkens whatever is already in the
        // picture.
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float d = shape(V2{x + 0.5f, y + 0.5f} - offset);
                // The edge fades over blur pixels, half of them on either side of the outline.
                // With strength 0.35 and blur 14, alpha is 0.175 on the edge, 0.35 from 7 pixels
                // inside and 0 from 7 pixels outside.
                float a = strength * std::clamp(0.5f - d / blur, 0.0f, 1.0f);
                float* o = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
                // Black adds no colour of its own, so the channels are merely dimmed while alpha
                // still builds up.
                for (int i = 0; i < 3; ++i)
                    o[i] = o[i] * (1 - a);
                o[3] = a + o[3] * (1 - a);
            }
        }
    }

    // ox and oy place the top left corner and may be negative; whatever falls outside this picture
    // is skipped.
    void Blit(const Picture& from, int ox, int oy) {
        for (int y = 0; y < from.h_; ++y) {
            for (int x = 0; x < from.w_; ++x) {
                int tx = ox + x, ty = oy + y;
                if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
                const float* s = &from.px_[(static_cast<size_t>(y) * from.w_ + x) * 4];
                float* o = &px_[(static_cast<size_t>(ty) * w_ + tx) * 4];
                // The source is already premultiplied, so it is added as it stands, and alpha
                // follows the same formula as the colours.
                for (int i = 0; i < 4; ++i)
                    o[i] = s[i] + o[i] * (1 - s[3]);
            }
        }
    }

    bool Save(const fs::path& file) const {
        // PNG stores straight colour, so the alpha is divided out again: half-covered red, kept as
        // {0.5, 0, 0, 0.5}, is written as 255, 0, 0, 128. The test for a > 0 avoids dividing by
        // zero and leaves empty pixels black and transparent.
        std::vector<unsigned char> out(px_.size());
        for (size_t i = 0; i < px_.size(); i += 4) {
            float a = px_[i + 3];
            for (int k = 0; k < 3; ++k)
                out[i + k] = static_cast<unsigned char>(
                    std::clamp(a > 0 ? px_[i + k] / a : 0.0f, 0.0f, 1.0f) * 255 + 0.5f);
            out[i + 3] = static_cast<unsigned char>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
        }
        return stbi_write_png(file.string().c_str(), w_, h_, 4, out.data(), w_ * 4) != 0;
    }

private:
    int w_, h_;
    std::vector<float> px_;
};

// ---- the palette ----
struct Tone {
    Rgba base, light, dark;
};
Tone MakeTone(unsigned hex) {
    Rgba c = Hex(hex);
    // The dark tone serves for lips and edges, the light one for the top of gradients that run
    // down to the base.
    return {c, Shade(c, 0.35f), Shade(c, -0.55f)};
}
const Tone kGreen = MakeTone(0x55d24a), kBlue = MakeTone(0x3ba7f0), kOrange = MakeTone(0xff9d1f),
           kRed = MakeTone(0xff5757), kPurple = MakeTone(0xa16bf2), kGray = MakeTone(0xaab3bf),
           kGold = MakeTone(0xffc42e), kBrown = MakeTone(0xb7773f), kCream = MakeTone(0xfff3d6);
const Rgba kInk = Hex(0x3b2346); // the outline of symbols

constexpr float kLine = 6; // outline width at canvas scale

// One finished sprite. The name becomes both the file name and the key in Slices.json, and slice
// holds either nothing or exactly four widths in picture pixels, since main reads four.
struct Output {
    std::string name;
    Picture picture;
    std::vector<float> slice; // left, bottom, right, top; empty when the sprite stretches whole
};

// ---- buttons, panels, bars ----

// A pill button with a darker lip below its face.
Output Button(const std::string& name, const Tone& t) {
    const float w = 360, h = 150, lip = 14, r = 58;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    // The body is the face's own shape 11 pixels lower: the face spans y 6 to 130 and the body
    // ends at 141. Those 11 rows show as the lip, and the 6-pixel outline below them still fits in
    // 150.
    Sdf body =
        Box({w / 2, (h - lip) / 2 + lip - kLine / 2}, {w / 2 - kLine, (h - lip) / 2 - kLine}, r - kLine);
    Sdf face = Box({w / 2, (h - lip) / 2}, {w / 2 - kLine, (h - lip) / 2 - kLine}, r - kLine);
    p.Outlined(Union(body, face), Solid(t.dark), kLine, Shade(t.dark, -0.4f));
    p.Paint(face, Vertical(t.light, t.base, kLine, h - lip - kLine));
    p.Gloss(face, kLine + 6, (h - lip) * 0.5f, 0.5f);
    // The corners reach 58 pixels in from the sides, so borders of 72 keep them out of the
    // stretched part. Top and bottom together take 144 of the 150 rows, leaving 6 to stretch.
    return {name, std::move(p), {72, 72, 72, 72}};
}

// A round button face for a symbol, like the close and settings buttons.
Output RoundButton(const std::string& name, const Tone& t) {
    const float s = 150, lip = 10;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    // With r = 64, the face's outline starts at y 0 and the body's, 10 pixels lower, ends at 150,
    // so the pair fills the picture exactly. A wider lip or outline makes the circles smaller.
    float r = (s - lip) / 2 - kLine;
    Sdf body = Circle({s / 2, s / 2 + lip / 2}, r);
    Sdf face = Circle({s / 2, s / 2 - lip / 2}, r);
    p.Outlined(Union(body, face), Solid(t.dark), kLine, Shade(t.dark, -0.4f));
    p.Paint(face, Vertical(t.light, t.base, s / 2 - lip / 2 - r, s / 2 - lip / 2 + r));
    p.Gloss(face, s / 2 - r, s / 2 - 4, 0.5f);
    return {name, std::move(p), {}};
}

// The cream card every panel stands on.
Output Panel() {
    const float s = 320, r = 64, edge = 10;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    Sdf outer = Box({s / 2, s / 2}, {s / 2 - 4, s / 2 - 4}, r);
    p.Paint(outer, Solid(kBrown.dark));
    // Insetting the same shape keeps the brown edge 10 pixels wide round the corners too, where
    // the radius drops from 64 to 54.
    Sdf inner = Grow(outer, -edge);
    p.Paint(inner, Vertical(Hex(0xfffbef), kCream.base, edge, s - edge));
    p.Paint(Cut(inner, Move(inner, {0, -6})), Solid(Hex(0xe9d3a6))); // a rim of shade along the bottom
    return {"Panel", std::move(p), {96, 96, 96, 96}};
}

// A darker inset for lists and slots inside a panel.
Output Slot() {
    const float s = 200, r = 36;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    Sdf box = Box({s / 2, s / 2}, {s / 2 - 3, s / 2 - 3}, r);
    p.Paint(box, Solid(Hex(0xd9b98a)));
    // Moving the shape down 5 and insetting it by 5 leaves a rim of 10 pixels at the top, 5 at the
    // sides and none at the bottom, which makes the slot look sunken.
    p.Paint(Grow(Move(box, {0, 5}), -5), Vertical(Hex(0xf1dcb5), Hex(0xf7e8cc), 0, s));
    return {"Slot", std::move(p), {56, 56, 56, 56}};
}

// The title banner across the top of a panel.
Output Ribbon() {
    const float w = 600, h = 150;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    Sdf band = Box({w / 2, h / 2 - 14}, {w / 2 - 48, h / 2 - 30}, 22);
    // The tails run from 50 to 140 while the band covers 16 to 106, so they hang below it. They
    // also reach under the band's ends and must be painted first. The last corner of the polygon
    // is the notch.
    Sdf tailL = Polygon({{10, 50}, {96, 50}, {96, h - 10}, {10, h - 10}, {40, (h + 40) / 2}});
    Sdf tailR =
        Polygon({{w - 10, 50}, {w - 96, 50}, {w - 96, h - 10}, {w - 10, h - 10}, {w - 40, (h + 40) / 2}});
    Tone t = kRed;
    p.Outlined(Union(tailL, tailR), Solid(Shade(t.base, -0.25f)), kLine, Shade(t.dark, -0.4f));
    p.Outlined(band, Vertical(t.light, t.base, 16, h - 44), kLine, Shade(t.dark, -0.4f));
    p.Gloss(band, 20, h / 2 - 16, 0.4f);
    // Left and right borders of 130 take in the whole tails, which end 96 pixels in, so only the
    // plain band widens with the title.
    return {"Ribbon", std::move(p), {130, 70, 130, 70}};
}

Output BarBack() {
    const float w = 240, h = 64;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    // Rounding equal to the half height makes a pill. The margin of 3 and the radius of 29 add up
    // to the 32 pixels kept unstretched at either end.
    Sdf bar = Box({w / 2, h / 2}, {w / 2 - 3, h / 2 - 3}, h / 2 - 3);
    p.Paint(bar, Solid(Hex(0x2a1b38, 0.85f)));
    p.Paint(Grow(Move(bar, {0, 4}), -6), Solid(Hex(0x4a3560, 0.9f)));
    return {"BarBack", std::move(p), {32, 30, 32, 30}};
}

Output BarFill(const std::string& name, const Tone& t) {
    const float w = 240, h = 48;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    Sdf bar = Box({w / 2, h / 2}, {w / 2 - 2, h / 2 - 2}, h / 2 - 2);
    p.Paint(bar, Vertical(t.light, t.base, 0, h));
    p.Gloss(bar, 4, h * 0.5f, 0.55f);
    // The 24 at the sides is the margin of 2 plus the end radius of 22; a smaller border would
    // distort the round ends when the bar is stretched.
    return {name, std::move(p), {24, 22, 24, 22}};
}

// Plain white shapes for tinting.
Output WhiteShape(const std::string& name, bool round) {
    const float s = 128;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    p.Paint(round ? Circle({s / 2, s / 2}, s / 2 - 1) : Box({s / 2, s / 2}, {s / 2 - 1, s / 2 - 1}, 32),
            Solid(Hex(0xffffff)));
    // The circle stretches whole, so it is round only when shown square. The rectangle's corners
    // end 33 pixels in, inside its borders of 40.
    return {name, std::move(p), round ? std::vector<float>{} : std::vector<float>{40, 40, 40, 40}};
}

// A thick white ring, tinted by the image that shows it (the hint marker).
Output WhiteRing() {
    const float s = 160;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    p.Paint(Ring({s / 2, s / 2}, s / 2 - 14, 12), Solid(Hex(0xffffff)));
    return {"WhiteRing", std::move(p), {}};
}

Output Glow() {
    const float s = 256;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    // The colour fades to zero alpha exactly at the circle's radius, so the glow has no visible
    // rim.
    p.Paint(Circle({s / 2, s / 2}, s / 2),
            Radial(Hex(0xfff6b0, 0.95f), Hex(0xffd84a, 0.0f), {s / 2, s / 2}, s / 2));
    // Rays turning round the centre.
    for (int i = 0; i < 12; ++i) {
        Sdf ray = Polygon({{s / 2, s / 2}, {s / 2 - 14, 4}, {s / 2 + 14, 4}});
        p.Paint(Turn(ray, {s / 2, s / 2}, 30.0f * i),
                Radial(Hex(0xffffff, 0.5f), Hex(0xffffff, 0.0f), {s / 2, s / 2}, s / 2));
    }
    return {"Glow", std::move(p), {}};
}

// The full-screen backdrop of the loading and home screens: sky to sea, with faint toys
// (balls, stars, blocks, rings) drifting over it. It stretches to every screen shape, so its
// bubbles are separate round pictures laid over it in the scene.
Output Backdrop() {
    const float w = 270, h = 480;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    // The box reaches 2 pixels past each side, so the border pixels are clear of its soft edge and
    // stay opaque.
    p.Paint(Box({w / 2, h / 2}, {w / 2 + 2, h / 2 + 2}), Vertical(Hex(0x7fd3ff), Hex(0x5b6cf0), 0, h));
    struct Toy {
        int kind;
        V2 at;
        float size, turn;
    };
    const Toy toys[] = {{0, {34, 40}, 14, 0},    {1, {232, 72}, 16, 10},   {2, {196, 150}, 12, 20},
                        {3, {52, 190}, 13, 0},   {1, {120, 250}, 10, -15}, {0, {238, 300}, 12, 0},
                        {2, {30, 330}, 14, -25}, {3, {170, 380}, 11, 0},   {1, {70, 440}, 15, 30},
                        {0, {214, 452}, 10, 0},  {2, {120, 100}, 9, 35},   {3, {250, 210}, 9, 0}};
    for (const Toy& t : toys) {
        // kind selects ball, star, block or ring; turn is read for stars and blocks alone, as the
        // other two look the same at any angle.
        Sdf shape = t.kind == 0   ? Circle(t.at, t.size)
                    : t.kind == 1 ? Turn(Star(t.at, t.size, t.size * 0.5f, 5, 1.5f), t.at, t.turn)
                    : t.kind == 2 ? Box(t.at, {t.size, t.size}, t.size * 0.3f, t.turn)
                                  : Ring(t.at, t.size * 0.8f, t.size * 0.25f);
        p.Paint(shape, Solid(Hex(0xffffff, 0.13f)));
    }
    // A heap of toys along the bottom edge.
    for (int i = 0; i < 9; ++i) {
        // The centres sit between 2 pixels above and 8 below the bottom edge, so little more than
        // the upper halves show. The remainders vary size and height in a fixed pattern, which
        // keeps the picture the same on each run.
        float x = 15.0f + 30.0f * static_cast<float>(i), r = 22.0f + 6.0f * static_cast<float>(i % 3);
        p.Paint(Circle({x, h + 8 - static_cast<float>((i * 7) % 11)}, r), Solid(Hex(0x3f4bc8, 0.35f)));
    }
    return {"Backdrop", std::move(p), {}};
}

// The signed distance to a text set in a TrueType face, in picture pixels: each glyph's distance
// field from the font, placed along the baseline and joined.
Sdf TextShape(const char* fontFile, const char* text, float pixelHeight, V2 origin) {
    // The font bytes are needed only until this call returns: the closure keeps the finished glyph
    // fields and not the font, so a later call may refill the buffer.
    static std::vector<unsigned char> file;
    std::FILE* f = std::fopen(fontFile, "rb");
    // Without the font the text becomes a shape that is nowhere, as it does when the font cannot
    // be parsed. The logo is then written with just its sparkles, and no error is reported.
    if (!f) return [](V2) { return 1e9f; };
    file.clear();
    for (int c; (c = std::fgetc(f)) != EOF;)
        file.push_back(static_cast<unsigned char>(c));
    std::fclose(f);
    stbtt_fontinfo font;
    if (!stbtt_InitFont(&font, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return [](V2) { return 1e9f; };
    float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    struct Glyph {
        std::vector<float> d;
        int w, h, x, y;
    };
    // Shapes are copied whenever they are combined, so the glyph fields are shared between the
    // copies instead of duplicated.
    auto glyphs = std::make_shared<std::vector<Glyph>>();
    // The field is valid for pad pixels beyond the letters. It falls by perPixel for each one,
    // from 128 on the outline to 32 at 24 pixels. The logo grows its letters by 6 and outlines
    // them by 12 more, 18 in all; a thicker outline needs a larger pad, and perPixel times pad
    // must stay within 128.
    const int pad = 24;
    const unsigned char edge = 128;
    const float perPixel = 4.0f;
    float pen = origin.x;
    for (const char* c = text; *c; ++c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, *c, &advance, &bearing);
        int w = 0, h = 0, xo = 0, yo = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&font, scale, *c, pad, edge, perPixel, &w, &h, &xo, &yo);
        // A character without an outline, such as a space, yields no bitmap and just moves the pen
        // on.
        if (sdf) {
            // xo and yo lead from the pen on the baseline to the bitmap's top left corner. The pen
            // is cut to whole pixels for placing but keeps its own fraction, so the error does not
            // add up along the word.
            Glyph g{std::vector<float>(static_cast<size_t>(w) * h), w, h, static_cast<int>(pen) + xo,
                    static_cast<int>(origin.y) + yo};
            // Converts the font's bytes, which are larger inside, to this program's distances,
            // which are negative inside: 160 becomes -8 and 96 becomes 8.
            for (int i = 0; i < w * h; ++i)
                g.d[static_cast<size_t>(i)] = (static_cast<float>(edge) - sdf[i]) / perPixel;
            glyphs->push_back(std::move(g));
            stbtt_FreeSDF(sdf, nullptr);
        }
        pen += static_cast<float>(advance) * scale;
    }
    return [glyphs](V2 p) {
        float best = 1e9f;
        for (const Glyph& g : *glyphs) {
            // Field samples stand for pixel centres, hence the half. A point outside this glyph's
            // padded bitmap has no distance from it and is skipped.
            float fx = p.x - static_cast<float>(g.x) - 0.5f, fy = p.y - static_cast<float>(g.y) - 0.5f;
            if (fx < 0 || fy < 0 || fx > static_cast<float>(g.w - 1) || fy > static_cast<float>(g.h - 1))
                continue;
            int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
            // On the last column or row the neighbour is the sample itself, which keeps the blend
            // below inside the array.
            int jx = std::min(ix + 1, g.w - 1), jy = std::min(iy + 1, g.h - 1);
            float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            auto at = [&](int x, int y) { return g.d[static_cast<size_t>(y) * g.w + x]; };
            // Blends the four samples around the point, so the edge stays smooth at fractional
            // positions.
            float d = (at(ix, iy) * (1 - tx) + at(jx, iy) * tx) * (1 - ty) +
                      (at(ix, jy) * (1 - tx) + at(jx, jy) * tx) * ty;
            best = std::min(best, d);
        }
        return best;
    };
}

// The game's name as a toy-box logo: chunky rounded letters in warm yellow with the house
// outline, a sheen and a drop shadow, and sparkles at its corners.
Output Logo() {
    const float w = 1000, h = 300;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    Sdf letters =
        TextShape("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", "Heap Hunt", 160, {95, 200});
    Sdf chunky = Grow(letters, 6);
    // The shadow is cast from the letters grown by 12, the width of the outline painted next, so
    // it matches the outlined letters and not the bare ones.
    p.Shadow(Grow(chunky, 12), {0, 14}, 14, 0.35f);
    p.Outlined(chunky, Vertical(Hex(0xfff27a), Hex(0xff9f1c), 50, 230), 12, Hex(0x5a2a0a));
    p.Gloss(chunky, 50, 140, 0.5f);
    for (V2 at : {V2{40, 60}, V2{960, 80}, V2{930, 250}})
        p.Paint(Star(at, 26, 9, 4, 1), Solid(Hex(0xffffff, 0.95f)));
    return {"Logo", std::move(p), {}};
}

// The ring round a held model: a bright outline in a warm halo, open in the middle so the
// model itself stays in full view.
Output SelectRing() {
    const float s = 192;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    V2 c{s / 2, s / 2};
    // The halo covers radii 66 to 94 and the white ring on top 74 to 86, which leaves 8 pixels of
    // warm colour on both sides.
    p.Paint(Ring(c, 80, 14), Solid(Hex(0xffd84a, 0.45f)));
    p.Paint(Ring(c, 80, 6), Solid(Hex(0xffffff)));
    return {"SelectRing", std::move(p), {}};
}

// The tile a goal box shows its wanted kind on.
Output GoalBox() {
    const float s = 256, r = 48;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    Sdf tile = Box({s / 2, s / 2}, {s / 2 - 12, s / 2 - 12}, r);
    p.Shadow(tile, {0, 8}, 10, 0.35f);
    p.Outlined(tile, Vertical(Hex(0xfffaf0), Hex(0xffe7bd), 10, s - 10), 8, kBrown.dark);
    // The inset tile less a copy of itself 8 pixels lower leaves a strip of shade along its top
    // edge. Panel shifts its copy up instead, and so gets the shade at the bottom.
    p.Paint(Cut(Grow(tile, -14), Move(Grow(tile, -14), {0, 8})), Solid(Hex(0xe7c995)));
    return {"GoalBox", std::move(p), {}};
}

// ---- icons ----
constexpr float kIcon = 160;

Output Coin() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    V2 c{80, 80};
    p.Outlined(Circle(c, 66), Vertical(Hex(0xffe46b), Hex(0xf4a800), 14, 146), kLine, Hex(0x9a5a00));
    p.Paint(Ring(c, 50, 3.5f), Solid(Hex(0xd98c00)));
    p.Paint(Star(c + V2{0, 2}, 32, 14, 5, 3), Vertical(Hex(0xfff6c4), Hex(0xffd24a), 50, 112));
    p.Gloss(Circle(c, 66), 18, 74, 0.5f);
    return {"Gold", std::move(p), {}};
}

Output Energy() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    // Growing the polygon by 2 takes the sharpness off its points. The outline then adds its own 6
    // pixels outside that.
    Sdf bolt = Grow(Polygon({{98, 10}, {34, 92}, {74, 92}, {58, 150}, {128, 64}, {86, 64}, {108, 10}}), 2);
    p.Outlined(bolt, Vertical(Hex(0xfff27a), Hex(0xffa21a), 10, 150), kLine, Hex(0x8a4300));
    p.Gloss(bolt, 14, 80, 0.45f);
    return {"Energy", std::move(p), {}};
}

Output StarIcon() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    // The centre lies at 86 and not 80 because a five-pointed star reaches further up than down:
    // this one spans about 14 to 146, which centres it in the icon.
    Sdf star = Star({80, 86}, 72, 32, 5, 9);
    p.Outlined(star, Vertical(Hex(0xffea6a), Hex(0xffae00), 14, 150), kLine, Hex(0x9a5000));
    p.Gloss(star, 16, 84, 0.5f);
    return {"Star", std::move(p), {}};
}

Output StarEmpty() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    // Has the same geometry as StarIcon, so a full star can replace an empty one without a shift;
    // change the two together.
    Sdf star = Star({80, 86}, 72, 32, 5, 9);
    p.Outlined(star, Vertical(Hex(0xb9a7c9), Hex(0x8e7aa3), 14, 150), kLine, Hex(0x4b3a5c));
    return {"StarEmpty", std::move(p), {}};
}

Output Hint() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    V2 c{66, 64};
    // The handle starts 48 pixels from the lens's centre, inside its radius of 50, and is painted
    // first so that the lens covers the joint.
    Sdf handle = Capsule({100, 98}, {138, 136}, 13);
    p.Outlined(handle, Vertical(Hex(0xc47a3d), Hex(0x7d4419), 96, 150), kLine, kInk);
    p.Outlined(Circle(c, 50), Radial(Hex(0xe8fbff, 0.95f), Hex(0x8fdcff, 0.95f), c + V2{-14, -14}, 62), kLine,
               kInk);
    p.Paint(Ring(c, 44, 6), Vertical(Hex(0xfff0a0), Hex(0xe6a100), 14, 114));
    p.Paint(Ellipse(c + V2{-16, -18}, {14, 9}), Solid(Hex(0xffffff, 0.85f)));
    return {"PropHint", std::move(p), {}};
}

Output Freeze() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    V2 c{80, 80};
    std::vector<Sdf> arms;
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * i;
        // Arms are built pointing up and turned about the centre in steps of 60 degrees, each with
        // two barbs that start 40 pixels out. All are united before the outline is drawn, so no
        // ink crosses the middle.
        arms.push_back(Capsule(c, c + Rot({0, -64}, a), 9));
        arms.push_back(Capsule(c + Rot({0, -40}, a), c + Rot({-20, -58}, a), 7));
        arms.push_back(Capsule(c + Rot({0, -40}, a), c + Rot({20, -58}, a), 7));
    }
    Sdf flake = Union(arms);
    p.Outlined(flake, Vertical(Hex(0xffffff), Hex(0x9fe3ff), 10, 150), kLine, Hex(0x1f5f9e));
    p.Paint(Circle(c, 12), Solid(Hex(0xdaf5ff)));
    return {"PropFreeze", std::move(p), {}};
}

Output Magnet() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    V2 c{80, 86};
    // The second shape is negative below the centre. The half ring spans x 20 to 60 and 100 to 140
    // there, the same as the legs that meet it at y 86, so a change to the ring must be matched in
    // the boxes.
    Sdf arc = Inter(Ring(c, 40, 20), [=](V2 q) { return c.y - q.y; }); // the lower half of a ring
    Sdf legs = Union(Box({40, 56}, {20, 30}), Box({120, 56}, {20, 30}));
    Sdf body = Turn(Union(arc, legs), c, -35);
    Sdf tips = Turn(Union(Box({40, 38}, {20, 14}), Box({120, 38}, {20, 14})), c, -35);
    p.Outlined(body, Vertical(Hex(0xff7a70), Hex(0xd8262a), 20, 140), kLine, Hex(0x6b0e18));
    // The tips start 2 pixels above the legs and are trimmed to the body, so they end exactly on
    // its edge and cover none of the outline.
    p.Paint(Inter(tips, body), Vertical(Hex(0xffffff), Hex(0xbfc8d4), 10, 90));
    p.Gloss(body, 20, 80, 0.35f);
    return {"PropMagnet", std::move(p), {}};
}

Output ExtraTime() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    V2 c{74, 84};
    // The knob goes down before the dial, which then covers its lower end.
    p.Outlined(Box({74, 22}, {16, 10}, 4), Solid(Hex(0x4c8de0)), kLine, kInk);
    p.Outlined(Circle(c, 56), Solid(Hex(0x4c8de0)), kLine, kInk);
    p.Paint(Circle(c, 44), Vertical(Hex(0xffffff), Hex(0xe1efff), 40, 128));
    for (int i = 0; i < 12; ++i)
        p.Paint(Capsule(c + Rot({0, -36}, 30.0f * i), c + Rot({0, -40}, 30.0f * i), 2.5f), Solid(kInk));
    p.Paint(Union(Capsule(c, c + V2{0, -30}, 5), Capsule(c, c + V2{20, 8}, 5)), Solid(kInk));
    p.Paint(Circle(c, 6), Solid(Hex(0xff5757)));
    Sdf plus = Union(Box({124, 118}, {26, 9}, 4), Box({124, 118}, {9, 26}, 4));
    p.Outlined(plus, Vertical(Hex(0x8cf07a), Hex(0x2fae3a), 92, 144), kLine, Hex(0x14561d));
    return {"PropTime", std::move(p), {}};
}

// A chest, closed or with its lid thrown back and treasure shining out.
Output Chest(const std::string& name, const Tone& wood, const Tone& metal, bool open, bool starred) {
    const float s = 256;
    Picture p(static_cast<int>(s), static_cast<int>(s));
    Sdf body = Box({128, 176}, {100, 54}, 18);
    Sdf lidClosed = Box({128, 104}, {106, 40}, 30);
    Sdf lidOpen = Box({128, 54}, {100, 30}, 24, -8);
    Sdf lid = open ? lidOpen : lidClosed;
    // What is inside an open chest is painted before the body, whose front then hides the lower
    // part of the coins and of the dark interior.
    if (open) {
        p.Paint(Circle({128, 120}, 118), Radial(Hex(0xfff4a0, 0.9f), Hex(0xffd84a, 0.0f), {128, 120}, 118));
        p.Outlined(Box({128, 130}, {92, 24}, 10), Solid(Hex(0x5a2f12)), kLine, kInk);
        for (int i = 0; i < 5; ++i)
            p.Outlined(Circle({72 + 28.0f * i, 124 - (i % 2) * 10.0f}, 17),
                       Vertical(Hex(0xffe46b), Hex(0xf4a800), 100, 140), 4, Hex(0x9a5a00));
    }
    // Comes after the glow and the coins, so the shadow falls on them, but before the body and lid
    // that cast it.
    p.Shadow(Union(body, lid), {0, 6}, 8, 0.3f);
    p.Outlined(body, Vertical(wood.light, wood.base, 124, 230), kLine, kInk);
    p.Paint(Box({128, 150}, {100, 4}), Solid(wood.dark)); // the plank line
    p.Outlined(lid, Vertical(wood.light, wood.base, open ? 24.0f : 64.0f, open ? 86.0f : 144.0f), kLine,
               kInk);
    p.Gloss(lid, open ? 28.0f : 68.0f, open ? 56.0f : 100.0f, 0.35f);
    for (float x : {58.0f, 198.0f}) {
        p.Outlined(Box({x, 176}, {12, 54}, 4), Vertical(metal.light, metal.base, 122, 230), 3, kInk);
        // The lid's straps are placed for the closed lid, so an open one, which is higher and
        // tilted, goes without them.
        if (!open)
            p.Outlined(Box({x, 104}, {12, 40}, 4), Vertical(metal.light, metal.base, 64, 144), 3, kInk);
    }
    // Closed, the lock spans y 114 to 166 and straddles the lid's lower edge at 144; open, it
    // drops 20 pixels to sit on the body alone. The star or keyhole below has to move with it.
    Sdf lock = Box({128, open ? 160.0f : 140.0f}, {22, 26}, 8);
    p.Outlined(lock, Vertical(metal.light, metal.base, 114, 166), 4, kInk);
    if (starred)
        p.Paint(Star({128, open ? 160.0f : 140.0f}, 15, 7, 5, 1.5f), Solid(Hex(0xfff6c4)));
    else
        p.Paint(Circle({128, open ? 156.0f : 136.0f}, 6), Solid(kInk));
    return {name, std::move(p), {}};
}

Output Tick() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    // Both strokes share the point {64, 118} and one radius, so their round ends merge into a
    // smooth corner.
    Sdf mark = Union(Capsule({32, 84}, {64, 118}, 15), Capsule({64, 118}, {128, 40}, 15));
    p.Outlined(mark, Vertical(Hex(0x9cf58a), Hex(0x2fb13c), 30, 130), kLine, Hex(0x10501a));
    p.Gloss(mark, 30, 80, 0.4f);
    return {"Tick", std::move(p), {}};
}

Output Cross() {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    Sdf mark = Union(Capsule({40, 40}, {120, 120}, 16), Capsule({120, 40}, {40, 120}, 16));
    p.Outlined(mark, Vertical(Hex(0xff9a8f), Hex(0xe52d33), 24, 136), kLine, Hex(0x6b0e18));
    p.Gloss(mark, 24, 76, 0.35f);
    return {"Cross", std::move(p), {}};
}

// The guide's pointing hand: index finger up, the other fingers folded, thumb across them.
Output Hand() {
    const float w = 200, h = 240;
    Picture p(static_cast<int>(w), static_cast<int>(h));
    Sdf finger = Capsule({78, 34}, {78, 124}, 19);
    Sdf palm = Box({116, 164}, {52, 46}, 30);
    Sdf knuckles = Union({Circle({110, 126}, 18), Circle({142, 130}, 17), Circle({166, 142}, 14)});
    // Finger, palm and knuckles share one outline. The thumb is kept apart and outlined last, so
    // its ink shows where it crosses the palm.
    Sdf hand = Union({finger, palm, knuckles});
    Sdf thumb = Capsule({62, 178}, {96, 146}, 17);
    Sdf cuff = Box({116, 222}, {46, 16}, 8);
    p.Shadow(Union(hand, thumb), {6, 8}, 10, 0.3f);
    // Painted before the hand, whose palm overlaps the top of the cuff.
    p.Outlined(cuff, Vertical(Hex(0x6ec6ff), Hex(0x2e7fd6), 204, 240), kLine, kInk);
    Paint skin = Vertical(Hex(0xffffff), Hex(0xe4e8f2), 16, 216);
    p.Outlined(hand, skin, kLine, kInk);
    p.Paint(Capsule({126, 120}, {126, 142}, 2.5f), Solid(Hex(0xaab0c2))); // between the folded fingers
    p.Paint(Capsule({156, 128}, {156, 148}, 2.5f), Solid(Hex(0xaab0c2)));
    p.Outlined(thumb, skin, kLine, kInk);
    p.Paint(Ellipse({70, 48}, {7, 12}), Solid(Hex(0xffffff, 0.9f)));
    return {"Hand", std::move(p), {}};
}

// ---- symbols, white with an outline so they read on any button ----
Output Symbol(const std::string& name, const Sdf& shape) {
    Picture p(static_cast<int>(kIcon), static_cast<int>(kIcon));
    p.Outlined(shape, Vertical(Hex(0xffffff), Hex(0xe3e8f2), 20, 140), kLine, kInk);
    return {name, std::move(p), {}};
}

Sdf GearShape() {
    V2 c{80, 80};
    std::vector<Sdf> teeth{Circle(c, 46)};
    for (int i = 0; i < 8; ++i)
        teeth.push_back(Box(c + Rot({0, -54}, 45.0f * i), {13, 16}, 4, 45.0f * i));
    // The outline also grows into holes: the bore of radius 18 ends up with a clear opening of
    // about 12. Cut a hole at least 6 pixels larger than it should look.
    return Cut(Union(teeth), Circle(c, 18));
}

// Off switches share one look: the symbol with the same cross at its right.
Sdf OffCross() {
    return Union(Capsule({100, 58}, {140, 102}, 8), Capsule({140, 58}, {100, 102}, 8));
}

Sdf SpeakerShape(bool on) {
    Sdf box = Union(Box({44, 80}, {16, 20}, 4), Polygon({{44, 60}, {86, 30}, {86, 130}, {44, 100}}));
    if (!on) return Union(box, OffCross());
    return Union({box, Arc({90, 80}, 24, 7, -45, 45), Arc({90, 80}, 48, 7, -45, 45)});
}

Sdf PhoneShakeShape() {
    // The screen is cut 4 pixels above the middle, which leaves 12 pixels of frame at the top and
    // 20 at the bottom.
    Sdf phone = Cut(Box({80, 80}, {32, 54}, 10), Box({80, 76}, {22, 38}, 3));
    Sdf marks = Union({Capsule({28, 58}, {28, 102}, 6), Capsule({132, 58}, {132, 102}, 6),
                       Capsule({12, 70}, {12, 90}, 5), Capsule({148, 70}, {148, 90}, 5)});
    return Union(phone, marks);
}

Sdf PhoneStillShape() {
    // The phone is a little smaller than the shaking one and stands further left, to make room for
    // the cross.
    return Union(Cut(Box({58, 80}, {30, 52}, 10), Box({58, 76}, {20, 36}, 3)), OffCross());
}

Sdf TrophyShape() {
    Sdf cup = Union(Box({80, 56}, {40, 34}, 12), Circle({80, 72}, 38));
    // Each ring is cut at the cup's side, x 40 or 120, and its outer half is kept; the inner half
    // would otherwise show through to the cup's top.
    Sdf handles = Union(Inter(Ring({40, 62}, 20, 6), [](V2 q) { return q.x - 40; }),
                        Inter(Ring({120, 62}, 20, 6), [](V2 q) { return 120 - q.x; }));
    return Union({Inter(cup, [](V2 q) { return q.y - 112; }), handles, Box({80, 116}, {9, 14}),
                  Box({80, 136}, {32, 9}, 4)});
}

Sdf CartShape() {
    Sdf basket = Polygon({{38, 44}, {140, 44}, {126, 102}, {52, 102}});
    return Union({basket, Capsule({14, 30}, {38, 30}, 6), Capsule({38, 30}, {56, 110}, 6),
                  Capsule({56, 112}, {126, 112}, 6), Circle({62, 134}, 12), Circle({118, 134}, 12)});
}

Sdf VideoShape() {
    return Union(Box({68, 80}, {50, 38}, 12), Polygon({{112, 80}, {150, 52}, {150, 108}}));
}

Sdf LockShape() {
    // Keeps the top of the ring. The straight legs continue it at x 52 and 108, 28 from the centre
    // like the ring and as thick, and run down into the body, which starts at y 68.
    Sdf shackle = Inter(Ring({80, 62}, 28, 9), [](V2 q) { return q.y - 70; });
    return Union({shackle, Capsule({52, 62}, {52, 78}, 9), Capsule({108, 62}, {108, 78}, 9),
                  Cut(Box({80, 106}, {46, 38}, 12), Capsule({80, 98}, {80, 116}, 7))});
}

Sdf RetryShape() {
    V2 c{80, 84};
    const float end = 290, rad = end * kPi / 180;
    // out points from the centre to the arc's end, and along is out turned by 90 degrees, the way
    // the arc is heading there. The arrowhead built from them follows when the end angle changes.
    V2 out{std::cos(rad), std::sin(rad)}, along{-out.y, out.x};
    V2 tip = c + out * 46 + along * 26;
    // The base lies 2 pixels behind the arc's end so that no gap opens between them, and at 52
    // pixels wide it covers the arc's round cap of 22.
    V2 base = c + out * 46 - along * 2;
    return Union(Arc(c, 46, 11, 20, end), Polygon({tip, base + out * 26, base - out * 26}));
}

Sdf HomeShape() {
    Sdf roof = Grow(Polygon({{80, 22}, {142, 78}, {18, 78}}), 4);
    // The door reaches 2 pixels below the wall, so it is open at the bottom and not a closed hole.
    return Union(roof, Cut(Box({80, 104}, {42, 34}, 6), Box({80, 116}, {13, 24}, 4)));
}

Sdf PauseShape() {
    return Union(Box({56, 80}, {14, 44}, 6), Box({104, 80}, {14, 44}, 6));
}
Sdf PlayShape() {
    return Grow(Polygon({{50, 34}, {128, 80}, {50, 126}}), 5);
}
Sdf CloseShape() {
    return Union(Capsule({46, 46}, {114, 114}, 14), Capsule({114, 46}, {46, 114}, 14));
}
Sdf PlusShape() {
    return Union(Box({80, 80}, {54, 16}, 8), Box({80, 80}, {16, 54}, 8));
}
Sdf InfinityShape() {
    return Union(Ring({52, 80}, 26, 10), Ring({108, 80}, 26, 10));
}
Sdf GiftShape() {
    Sdf box = Union(Box({80, 114}, {44, 32}, 6), Box({80, 72}, {54, 12}, 5));
    // A loop is an ellipse with a smaller one cut out, turned about its own centre. The two calls
    // use opposite angles to mirror the bow.
    auto loop = [](V2 c, float deg) { return Turn(Cut(Ellipse(c, {22, 13}), Ellipse(c, {11, 5})), c, deg); };
    Sdf bow = Union({loop({60, 46}, 25), loop({100, 46}, -25), Circle({80, 54}, 9)});
    // The 12-pixel slot becomes a solid ribbon of ink, because the 6-pixel outline grows into it
    // from both sides. The bow is added after the cut, or the slot would split its knot.
    return Union(Cut(box, Box({80, 96}, {6, 60})), bow);
}

// Builds the full set in memory; the order decides the place on the sheet. Names must be unique,
// since a repeated one would overwrite the earlier file.
std::vector<Output> AllArt() {
    std::vector<Output> out;
    out.push_back(Button("ButtonGreen", kGreen));
    out.push_back(Button("ButtonBlue", kBlue));
    out.push_back(Button("ButtonOrange", kOrange));
    out.push_back(Button("ButtonRed", kRed));
    out.push_back(Button("ButtonPurple", kPurple));
    out.push_back(Button("ButtonGray", kGray));
    out.push_back(RoundButton("RoundButtonBlue", kBlue));
    out.push_back(RoundButton("RoundButtonRed", kRed));
    out.push_back(RoundButton("RoundButtonGreen", kGreen));
    out.push_back(RoundButton("RoundButtonOrange", kOrange));
    out.push_back(Panel());
    out.push_back(Slot());
    out.push_back(Ribbon());
    out.push_back(BarBack());
    out.push_back(BarFill("BarFillGreen", kGreen));
    out.push_back(BarFill("BarFillGold", kGold));
    out.push_back(BarFill("BarFillBlue", kBlue));
    out.push_back(WhiteShape("WhiteCircle", true));
    out.push_back(WhiteShape("WhiteRoundRect", false));
    out.push_back(WhiteRing());
    out.push_back(Glow());
    out.push_back(Backdrop());
    out.push_back(Logo());
    out.push_back(SelectRing());
    out.push_back(GoalBox());
    out.push_back(Coin());
    out.push_back(Energy());
    out.push_back(StarIcon());
    out.push_back(StarEmpty());
    out.push_back(Hint());
    out.push_back(Freeze());
    out.push_back(Magnet());
    out.push_back(ExtraTime());
    out.push_back(Chest("ChestLevel", kBrown, kGold, false, false));
    out.push_back(Chest("ChestLevelOpen", kBrown, kGold, true, false));
    out.push_back(Chest("ChestStar", kPurple, kGold, false, true));
    out.push_back(Chest("ChestStarOpen", kPurple, kGold, true, true));
    out.push_back(Tick());
    out.push_back(Cross());
    out.push_back(Hand());
    out.push_back(Symbol("Settings", GearShape()));
    out.push_back(Symbol("SoundOn", SpeakerShape(true)));
    out.push_back(Symbol("SoundOff", SpeakerShape(false)));
    out.push_back(Symbol("Vibrate", PhoneShakeShape()));
    out.push_back(Symbol("VibrateOff", PhoneStillShape()));
    out.push_back(Symbol("Rank", TrophyShape()));
    out.push_back(Symbol("Shop", CartShape()));
    out.push_back(Symbol("Video", VideoShape()));
    out.push_back(Symbol("Lock", LockShape()));
    out.push_back(Symbol("Retry", RetryShape()));
    out.push_back(Symbol("Home", HomeShape()));
    out.push_back(Symbol("Pause", PauseShape()));
    out.push_back(Symbol("Play", PlayShape()));
    out.push_back(Symbol("Close", CloseShape()));
    out.push_back(Symbol("Plus", PlusShape()));
    out.push_back(Symbol("Infinity", InfinityShape()));
    out.push_back(Symbol("Gift", GiftShape()));
    return out;
}

// Every sprite on a checked page, for reviewing the set at a glance.
bool WriteSheet(const std::vector<Output>& art, const fs::path& file) {
    // A cell holds all pictures but the 1000-pixel logo, which is centred all the same: it starts
    // 190 pixels left of its cell and spreads over both neighbours.
    const int cell = 620, columns = 5;
    // Rounds up so that a part-filled last row counts: 57 sprites give 12 rows. At 16 bytes a
    // pixel, the sheet of 3100 x 7440 then takes about 369 MB while it is built.
    int rows = (static_cast<int>(art.size()) + columns - 1) / columns;
    Picture sheet(cell * columns, cell * rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            sheet.Paint(Box({x * cell + cell / 2.0f, y * cell + cell / 2.0f}, {cell / 2.0f, cell / 2.0f}),
                        Solid((x + y) % 2 ? Hex(0x6f7d95) : Hex(0x7d8ba3)));
    for (size_t i = 0; i < art.size(); ++i) {
        const Picture& p = art[i].picture;
        int cx = static_cast<int>(i % columns) * cell, cy = static_cast<int>(i / columns) * cell;
        sheet.Blit(p, cx + (cell - p.width()) / 2, cy + (cell - p.height()) / 2);
    }
    return sheet.Save(file);
}

} // namespace

int main(int argc, char** argv) {
    // The folder comes first and the sheet option, if given, after it. Wrong usage exits with 2
    // and a failed write with 1.
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--sheet")) {
        std::fprintf(stderr, "usage: UiArt <resources folder> [--sheet FILE]\n");
        return 2;
    }
    fs::path root = argv[1];
    // Makes the missing folders on the way and accepts existing ones. Save needs the folder to be
    // there already.
    fs::create_directories(root / "Sprites/UI");
    std::vector<Output> art = AllArt();
    std::string slices = "{\n";
    bool first = true;
    for (const Output& o : art) {
        // The first failed write ends the run before Slices.json is touched; sprites saved up to
        // then stay on disk.
        if (!o.picture.Save(root / "Sprites/UI" / (o.name + ".png"))) {
            std::fprintf(stderr, "UiArt: cannot write %s\n", o.name.c_str());
            return 1;
        }
        if (o.slice.empty()) continue;
        char line[160];
        // The comma goes in front of each entry but the first, as JSON allows none after the last.
        // %g prints a whole border as 72 and not 72.000000. The buffer holds 160 characters, so
        // sprite names have to stay short.
        std::snprintf(line, sizeof line, "%s  \"Sprites/UI/%s\": [%g, %g, %g, %g]", first ? "" : ",\n",
                      o.name.c_str(), o.slice[0], o.slice[1], o.slice[2], o.slice[3]);
        slices += line;
        first = false;
    }
    slices += "\n}\n";
    std::FILE* f = std::fopen((root / "Sprites/Slices.json").string().c_str(), "wb");
    // Closing is checked as well because buffered text may reach the disk only then, and a full
    // disk would otherwise go unnoticed.
    if (!f || std::fputs(slices.c_str(), f) < 0 || std::fclose(f) != 0) {
        std::fprintf(stderr, "UiArt: cannot write Sprites/Slices.json\n");
        return 1;
    }
    // Runs last, so a sheet that cannot be written leaves the sprites and their borders complete.
    if (argc == 4 && !WriteSheet(art, argv[3])) {
        std::fprintf(stderr, "UiArt: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("UiArt: %zu sprites\n", art.size());
    return 0;
}
