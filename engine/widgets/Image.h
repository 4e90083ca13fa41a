#pragma once

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/resources/Sprite.h"
#include "engine/widgets/Graphic.h"

#include <memory>
#include <vector>

namespace engine {

// One corner of a triangle of a widget's geometry: a canvas point and its sprite coordinate
// (0..1 across the sprite, v up).
struct UIVertex {
    Vec2 position;
    Vec2 uv;
};

// A picture over its rect, coloured, optionally filled in part (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    // No sprite draws a plain colour quad.
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    // 0..1; only a Filled image shows it.
    float fillAmount() const { return Clamp01(fillAmount_); }
    void SetFillAmount(float a) { fillAmount_ = Clamp01(a); }
    // Shrinks the drawn rect to the sprite's aspect, placed by the rect's pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The rect that is drawn, in the object's local space.
    Rect DrawnLocalRect() const;
    // The triangles to draw, in canvas space, three vertices each; empty when nothing shows.
    std::vector<UIVertex> BuildMesh() const;
    // The same into `out`, whose storage a caller drawing every frame keeps.
    void BuildMesh(std::vector<UIVertex>& out) const;

    static void Reflect(Fields<Image>& f);
    const char* TypeName() const override { return "Image"; }

private:
    void FillRadial(const Rect& r, std::vector<UIVertex>& out) const;

    std::shared_ptr<const Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

} // namespace engine
