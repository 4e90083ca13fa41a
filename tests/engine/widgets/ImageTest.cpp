/*
 * Measures how much of its rect an Image draws, and where, from the triangles that BuildMesh
 * returns. A table of fill cases runs through one parameterised test, which sums the mesh with
 * Area and probes single points with Covers, so the expectations do not depend on how the mesh is
 * cut into triangles. The remaining tests take the unfilled image, the rect drawn when the aspect
 * is preserved, and an object that is scaled and turned.
 */
#include "engine/widgets/Image.h"

#include "WidgetFixture.h"

#include <cmath>

using namespace engine;
using namespace engine::test;

namespace {

// Sums half the absolute cross product of each vertex triple, so winding does not matter, but
// overlapping triangles would count twice. An empty mesh gives 0.
float Area(const std::vector<UIVertex>& tris) {
    float a = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vec2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float areaFraction;
    Vec2 inside, outside; // canvas points that the fill covers and leaves out (rect 100..300 x 100..200)
};

// A point is covered when it lies on the same side of all three edges of some triangle, whichever
// way that triangle winds. A zero counts for both sides, so points on an edge are covered.
bool Covers(const std::vector<UIVertex>& tris, Vec2 pt) {
    auto side = [](Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        float d1 = side(tris[i].position, tris[i + 1].position, pt);
        float d2 = side(tris[i + 1].position, tris[i + 2].position, pt);
        float d3 = side(tris[i + 2].position, tris[i].position, pt);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

class ImageFill : public WidgetTest, public ::testing::WithParamInterface<FillCase> {};

using M = Image::FillMethod;
// Radial fills sweep in proportion to the rect, not in true degrees. An eighth clockwise from the
// top of this 200 x 100 rect is the triangle (200,150), (200,200), (300,200): 2500 of 20000, or
// 0.125. A true 45 degrees would cover just 1250.
const FillCase kFillCases[] = {
    {"HorizontalFromLeft", M::Horizontal, Image::Left, true, 0.25f, 0.25f, {140, 150}, {160, 150}},
    {"HorizontalFromRight", M::Horizontal, Image::Right, true, 0.25f, 0.25f, {290, 150}, {240, 150}},
    {"VerticalFromTop", M::Vertical, Image::Top, true, 0.5f, 0.5f, {200, 190}, {200, 110}},
    {"RadialTopClockwiseEighth",
     M::Radial360,
     Image::RadialTop,
     true,
     0.125f,
     0.125f,
     {250, 195},
     {150, 195}},
    {"RadialTopCounterEighth", M::Radial360, Image::RadialTop, false, 0.125f, 0.125f, {150, 195}, {250, 195}},
    {"RadialBottomQuarter", M::Radial360, Image::RadialBottom, true, 0.25f, 0.25f, {150, 110}, {250, 110}},
    {"RadialRightHalf", M::Radial360, Image::RadialRight, true, 0.5f, 0.5f, {200, 120}, {200, 180}},
    {"RadialTopThreeQuarters", M::Radial360, Image::RadialTop, true, 0.75f, 0.75f, {150, 120}, {120, 180}},
    {"Empty", M::Radial360, Image::RadialTop, true, 0, 0, {-1, -1}, {200, 150}},
    {"Full", M::Radial360, Image::RadialTop, true, 1, 1, {101, 101}, {99, 99}},
};

} // namespace

TEST_P(ImageFill, CoversItsShareOfTheRectFromItsOrigin) {
    const FillCase& c = GetParam();
    GameObject* g = Widget("Bar", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
    auto* img = g->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    auto tris = img->BuildMesh();
    EXPECT_NEAR(Area(tris), c.areaFraction * 200 * 100, 1);
    // A negative x marks a case with no covered point to probe, as for the empty fill.
    if (c.inside.x >= 0) {
        EXPECT_TRUE(Covers(tris, c.inside));
    }
    EXPECT_FALSE(Covers(tris, c.outside));
    for (const UIVertex& v : tris) { // sprite coordinates match the place in the rect
        EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 100) / 100, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ImageTest : public WidgetTest {};

// The type is left unset here, so an amount of 0.3 must still give the full 10000.
TEST_F(ImageTest, SimpleImagesIgnoreFillAndClampAmount) {
    GameObject* g = Widget("Img", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}});
    auto* img = g->AddComponent<Image>();
    img->SetFillAmount(0.3f);
    EXPECT_NEAR(Area(img->BuildMesh()), 100 * 100, 1e-2f);
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1);
    img->SetFillAmount(-2);
    EXPECT_EQ(img->fillAmount(), 0);
}

// The sprite is scaled to fit and the spare room is shared out by the pivot. For 64 x 64 in 200 x
// 100 the drawn square is 100 wide, leaving 100 spare; a pivot of 0.5 puts half of it on the left,
// so x = -100 + 50 = -50.
TEST_F(ImageTest, PreserveAspectFitsTheSpriteAtThePivot) {
    auto sprite = [](int w, int h) {
        auto s = std::make_shared<Sprite>();
        s->width = w;
        s->height = h;
        return std::shared_ptr<const Sprite>(s);
    };
    GameObject* g = Widget("Icon", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100}});
    auto* img = g->AddComponent<Image>();
    img->SetPreserveAspect(true);
    img->SetSprite(sprite(64, 64));
    ExpectRect(img->DrawnLocalRect(), {0, 0, 100, 100}); // pivot at the left
    RT(g)->SetPivot({0.5f, 0.5f});
    ExpectRect(img->DrawnLocalRect(), {-50, -50, 100, 100}); // centred
    img->SetSprite(sprite(400, 100));
    ExpectRect(img->DrawnLocalRect(), {-100, -25, 200, 50});
    img->SetSprite(nullptr);
    ExpectRect(img->DrawnLocalRect(), {-100, -50, 200, 100}); // no sprite: the whole rect
}

TEST_F(ImageTest, MeshFollowsTheObjectsScaleAndRotation) {
    GameObject* g = Widget("Img", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {100, 40}});
    auto* img = g->AddComponent<Image>();
    g->SetLocalScale({2, 2, 1});
    g->SetLocalEulerAngles({0, 0, 90});
    Rect bounds = RT(g)->worldRect();
    // 100 x 40 doubled is 200 x 80, and the quarter turn swaps the sides to 80 x 200 around (500,
    // 500).
    ExpectRect(bounds, {460, 400, 80, 200});
    for (const UIVertex& v : img->BuildMesh())
        EXPECT_TRUE(bounds.Contains(v.position));
}
