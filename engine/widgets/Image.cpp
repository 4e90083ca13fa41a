/*
 * Builds the triangles for a picture. BuildMesh takes the rect from DrawnLocalRect, emits a whole
 * quad, a cropped quad or a radial fan in local space, and only then moves the vertices to canvas
 * space, so the helpers need not deal with rotation or scale. Sprite coordinates are worked out
 * along with the positions, so a partial fill uncovers the sprite instead of squeezing it.
 */
#include "engine/widgets/Image.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A point of the rect given in the square [-1, 1]^2 spanning it.
UIVertex SquareToRect(const Rect& r, Vec2 s) {
    Vec2 uv{(s.x + 1) * 0.5f, (s.y + 1) * 0.5f};
    return {{r.x + uv.x * r.width, r.y + uv.y * r.height}, uv};
}

// Where a ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vec2 SquareEdge(float degrees) {
    float rad = degrees * kDeg2Rad;
    Vec2 d{std::cos(rad), std::sin(rad)};
    // Dividing by the larger component stretches the unit vector to the edge: 45 degrees gives
    // (0.707, 0.707), then (1, 1). The larger one is at least about 0.707, so m is never zero.
    float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

void AddQuad(std::vector<UIVertex>& out, const Rect& r, const Rect& uv) {
    UIVertex bl{r.min(), uv.min()}, tr{r.max(), uv.max()};
    UIVertex tl{{r.x, r.y + r.height}, {uv.x, uv.y + uv.height}};
    UIVertex br{{r.x + r.width, r.y}, {uv.x + uv.width, uv.y}};
    out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

} // namespace

Rect Image::DrawnLocalRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->width <= 0 || sprite_->height <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float spriteAspect = static_cast<float>(sprite_->width) / static_cast<float>(sprite_->height);
    Vec2 pivot = rt->pivot();
    // A sprite relatively wider than the rect keeps the width and loses height: 200x100 in a
    // 100x100 rect with pivot 0.5 gives h = 50 and raises y by 25.
    if (spriteAspect > r.width / r.height) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::FillRadial(const Rect& r, std::vector<UIVertex>& out) const {
    static constexpr float kOriginDegrees[4] = {-90, 0, 90, 180};
    float start = kOriginDegrees[std::clamp(fillOrigin_, 0, 3)];
    float sweep = fillAmount() * 360.0f;
    float dir = fillClockwise_ ? -1.0f : 1.0f;
    // The wedge's outline: its start on the edge, the corners it passes, its end on the edge.
    std::vector<float> angles{0};
    std::vector<float> corners;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Angular distance from the start in the fill direction. With origin 0, clockwise and
        // amount 0.25, start is -90 and sweep 90; corner 225 gives -315, wrapped to 45, and is
        // kept. Without that point a triangle would cut straight across the corner.
        float along = Repeat360((corner - start) * dir);
        if (along > 0 && along < sweep) corners.push_back(along);
    }
    // The fan needs its points in order of travel, which the fixed corner list does not give for
    // every start and direction.
    std::sort(corners.begin(), corners.end());
    angles.insert(angles.end(), corners.begin(), corners.end());
    angles.push_back(sweep);
    UIVertex centre = SquareToRect(r, {0, 0});
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        out.push_back(centre);
        out.push_back(SquareToRect(r, SquareEdge(start + dir * angles[i])));
        out.push_back(SquareToRect(r, SquareEdge(start + dir * angles[i + 1])));
    }
}

std::vector<UIVertex> Image::BuildMesh() const {
    std::vector<UIVertex> out;
    BuildMesh(out);
    return out;
}

void Image::BuildMesh(std::vector<UIVertex>& out) const {
    out.clear();
    Rect r = DrawnLocalRect();
    if (r.width <= 0 || r.height <= 0) return;
    float a = fillAmount();
    if (type_ == Type::Simple || a >= 1) {
        AddQuad(out, r, {0, 0, 1, 1});
    } else if (a > 0) {
        bool fromFar = fillOrigin_ == 1;
        switch (fillMethod_) {
        case FillMethod::Horizontal: {
            // Amount 0.25 from the right gives x0 = 0.75, used for both the rect and the sprite
            // coordinates.
            float x0 = fromFar ? 1 - a : 0;
            AddQuad(out, {r.x + x0 * r.width, r.y, a * r.width, r.height}, {x0, 0, a, 1});
            break;
        }
        case FillMethod::Vertical: {
            float y0 = fromFar ? 1 - a : 0;
            AddQuad(out, {r.x, r.y + y0 * r.height, r.width, a * r.height}, {0, y0, 1, a});
            break;
        }
        case FillMethod::Radial360:
            FillRadial(r, out);
            break;
        }
    }
    Mat4 toCanvas = gameObject()->localToWorld();
    for (UIVertex& v : out) {
        Vec3 p = toCanvas.MultiplyPoint({v.position.x, v.position.y, 0});
        v.position = {p.x, p.y};
    }
}

// Fields are bound directly, bypassing the clamp in SetFillAmount, so the one in fillAmount()
// bounds a value set this way.
void Image::Reflect(Fields<Image>& f) {
    f.Inherit<Graphic>()
        .Add("sprite", &Image::sprite_)
        .Add("type", &Image::type_)
        .Add("fillMethod", &Image::fillMethod_)
        .Add("fillOrigin", &Image::fillOrigin_)
        .Add("fillClockwise", &Image::fillClockwise_)
        .Add("fillAmount", &Image::fillAmount_)
        .Add("preserveAspect", &Image::preserveAspect_);
}

} // namespace engine
