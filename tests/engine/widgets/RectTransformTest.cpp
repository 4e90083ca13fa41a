/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into local
 * positions and world rects, and the mapping between window pixels and canvas units. Some tests
 * read rects straight after a setter, which shows that the change reaches the children at once.
 * Others need a Frame first, because the window, the hierarchy or a transform was changed and the
 * canvas has to take that in. Expected numbers are worked out from a canvas of 1080 x 1920 with
 * its origin at the bottom left, unless the test resizes the window.
 */
#include "WidgetFixture.h"

#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

class RectTransformTest : public WidgetTest {};

// The rect is given as lower anchor, upper anchor, pivot, anchored position and size delta, in
// that order.
struct LayoutCase {
    const char* name;
    RectSpec rect;
    Rect expected; // in canvas space, under a 1000 x 800 panel whose bottom left is at (40, 60)
};

class NestedLayout : public WidgetTest, public ::testing::WithParamInterface<LayoutCase> {};

// Size is the parent's size times the anchor span, plus the size delta. The pivot sits at the
// anchored position, measured from the point that lies at the pivot's fraction between the
// anchors. For the right column the height is 800 - 40 = 760 and the pivot's y is 60 + 400 = 460,
// so the bottom is 460 - 380 = 80. Its right edge is 30 inside the panel's, so x = 1040 - 30 - 80
// = 930.
const LayoutCase kLayoutCases[] = {
    {"PointAnchorCentre",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {440, 410, 200, 100}},
    {"PointAnchorTopRightPivot", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}}, {830, 740, 200, 100}},
    {"PointAnchorBottomLeftOffset", {{0, 0}, {0, 0}, {0, 0}, {5, 7}, {50, 60}}, {45, 67, 50, 60}},
    {"StretchBothWithInsets", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}}, {90, 160, 900, 600}},
    {"StretchBothShiftedPivotLow", {{0, 0}, {1, 1}, {0, 0}, {10, 20}, {-100, -200}}, {50, 80, 900, 600}},
    {"StretchHorizontalTopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {40, 740, 1000, 120}},
    {"StretchVerticalRightColumn", {{1, 0}, {1, 1}, {1, 0.5f}, {-30, 0}, {80, -40}}, {930, 80, 80, 760}},
};

} // namespace

TEST_P(NestedLayout, WorldRectFollowsAnchorsOfNestedParents) {
    const LayoutCase& c = GetParam();
    // Panel: 1000 x 800, bottom-left anchored with a pivot that is not at its corner.
    GameObject* panel = Widget("Panel", nullptr, {{0, 0}, {0, 0}, {0.25f, 0.75f}, {290, 660}, {1000, 800}});
    // The pivot is at (290, 660), so the corner is at 290 - 0.25 * 1000 = 40 and 660 - 0.75 * 800
    // = 60. The child cases rely on this corner, so it is checked first.
    ExpectRect(RT(panel)->worldRect(), {40, 60, 1000, 800});
    GameObject* child = Widget("Child", panel, c.rect);
    ExpectRect(RT(child)->worldRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NestedLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, CanvasRootCoversTheCanvasWithOriginBottomLeft) {
    ExpectRect(RT(canvasObj)->worldRect(), {0, 0, 1080, 1920});
    GameObject* full = Widget("Full", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    ExpectRect(RT(full)->worldRect(), {0, 0, 1080, 1920});
    GameObject* corner = Widget("Corner", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
    // An object's position is where its pivot lies, here its own bottom-left corner.
    EXPECT_EQ(corner->position(), (Vec3{0, 0, 0}));
}

TEST_F(RectTransformTest, AnchoredAndLocalPositionStayInStep) {
    GameObject* panel =
        Widget("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-80, -120}}); // 1000 x 1800
    GameObject* item = Widget("Item", panel, {{1, 0}, {1, 0}, {0, 1}, {-300, 400}, {100, 50}});
    RectTransform* rt = RT(item);
    // localPosition = anchored + parentSize * (anchor - parentPivot) = (-300 + 500, 400 - 900).
    EXPECT_EQ(item->localPosition(), (Vec3{200, -500, 0}));

    // A tween moving the transform moves the anchored position with it; z is kept apart.
    item->SetLocalPosition({250, -450, 3});
    // The same formula turned round: 250 - 500 = -250 and -450 + 900 = 450.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-250, 450}));
    item->SetPosition({540, 960, 3}); // the panel's pivot is the canvas centre
    // At the panel's pivot the local position is 0, which leaves -500 and 900 as the distance from
    // the anchor.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-500, 900}));

    rt->SetAnchoredPosition({-300, 400});
    // Setting the anchored position writes x and y and leaves the z of 3 that came from the
    // transform.
    EXPECT_EQ(item->localPosition(), (Vec3{200, -500, 3}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{-300, 400}));
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndStretchesChildren) {
    GameObject* panel = Widget("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400}});
    GameObject* pinned = Widget("Pinned", panel, {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
    GameObject* filler = Widget("Filler", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}});
    // No Frame follows, so the new size must reach both children within this call. The panel's
    // top-right corner is now (300, 100) from its pivot, which puts the pinned child at (290, 90).
    // The filler becomes 600 - 20 by 200 - 20.
    RT(panel)->SetSizeDelta({600, 200});
    EXPECT_EQ(RT(pinned)->anchoredPosition(), (Vec2{-10, -10}));
    EXPECT_EQ(pinned->localPosition(), (Vec3{290, 90, 0}));
    ExpectRect(RT(pinned)->worldRect(), {780, 960 + 100 - 10 - 50, 50, 50});
    ExpectRect(RT(filler)->worldRect(), {250, 870, 580, 180});

    // Moving the parent's pivot moves the children's transforms, not their layout.
    RT(panel)->SetPivot({0, 0});
    // The pivot stays on the anchor at the canvas centre, so the panel itself moves until its
    // bottom-left corner is there. The pinned child keeps its distance of 10 from the panel's new
    // top-right corner.
    ExpectRect(RT(panel)->worldRect(), {540, 960, 600, 200});
    EXPECT_EQ(RT(pinned)->anchoredPosition(), (Vec2{-10, -10}));
    ExpectRect(RT(pinned)->worldRect(), {540 + 600 - 60, 960 + 200 - 60, 50, 50});
}

TEST_F(RectTransformTest, HiddenPanelsFollowACanvasResize) {
    // Positions of hidden panels are read before they show (flight targets, slots), so the
    // refresh reaches inactive objects too.
    Canvas::SetScaleMode(Canvas::ScaleMode::Expand);
    GameObject* panel = Widget("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    GameObject* badge = Widget("Badge", panel, {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {40, 40}});
    // Hiding the panel also takes the badge out of the active tree, though the badge itself is not
    // switched off.
    panel->SetActive(false);
    Device::SetScreenSize(1200, 1920);
    Frame();
    // Expand mode widens the canvas to 1200 x 1920, and the badge's pivot is 20 in from its
    // top-right corner.
    EXPECT_EQ(badge->position(), (Vec3{1180, 1900, 0}));
}

// The points are in canvas units with y upwards, not in window pixels. The rect spans 400..600 by
// 450..550 at first and 450..550 by 400..600 after the quarter turn, so the same point can change
// from inside to outside.
TEST_F(RectTransformTest, ContainsScreenPointFollowsRotationAndScale) {
    GameObject* w = Widget("W", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 100}});
    RectTransform* rt = RT(w);
    EXPECT_TRUE(rt->ContainsScreenPoint({590, 540}));
    EXPECT_FALSE(rt->ContainsScreenPoint({500, 560}));
    w->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(rt->ContainsScreenPoint({590, 540}));
    EXPECT_TRUE(rt->ContainsScreenPoint({500, 590}));
    ExpectRect(rt->worldRect(), {450, 400, 100, 200});
    w->SetLocalEulerAngles({0, 0, 0});
    w->SetLocalScale({0, 0, 1});
    // At zero scale the rect has no area, and even the point at its pivot must miss.
    EXPECT_FALSE(rt->ContainsScreenPoint({500, 500}));
    w->SetLocalScale({-1, 1, 1}); // mirrored still counts
    EXPECT_TRUE(rt->ContainsScreenPoint({590, 540}));
}

TEST_F(RectTransformTest, SetSizeWithCurrentAnchorsSizesStretchedAndPointRects) {
    GameObject* bar = Widget("Bar", nullptr, {{0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 40}});
    RT(bar)->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    RT(bar)->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 60);
    EXPECT_EQ(RT(bar)->size(), (Vec2{500, 60}));
    // The size delta is what remains after the anchor span: 500 - 1080 = -580 across, where the
    // bar is stretched. Its vertical anchors coincide, so there the delta is the size itself, 60.
    EXPECT_EQ(RT(bar)->sizeDelta(), (Vec2{-580, 60}));
}

// The canvas keeps its walk of the tree between frames; objects that came, went, changed parent
// or gained a rect since are laid out by the next frame all the same.
TEST_F(RectTransformTest, TheCanvasLaysOutWhatCameWentOrMovedSinceTheLastFrame) {
    GameObject* small = Widget("Small", nullptr, {{0, 0}, {0, 0}, {0, 0}, {}, {200, 200}});
    GameObject* whole = Widget("Whole", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    GameObject* item = Widget("Item", small, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {20, 20}});
    GameObject* plain = scene.CreateObject("Plain", canvasObj);
    GameObject* inner = Widget("Inner", plain, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {5, 5}, {10, 10}});
    Frame();
    // The parent's pivot is its bottom-left corner, so the item is at 200 - 10 on both axes.
    ASSERT_EQ(item->localPosition(), (Vec3{190, 190, 0}));
    ASSERT_EQ(inner->localPosition(), (Vec3{5, 5, 0})); // no rect above: a zero-size parent

    // The anchors stay at the top right, but the new parent's pivot is its centre: 540 - 10 = 530
    // and 960 - 10 = 950.
    item->SetParent(whole, false);
    Frame();
    EXPECT_EQ(item->localPosition(), (Vec3{530, 950, 0})) << "moved into the whole canvas";

    // Two frames run before the check, so the kept walk has been used both in the frame of the
    // destroy and in the one after.
    Destroy(small);
    Frame();
    Frame();
    EXPECT_EQ(item->localPosition(), (Vec3{530, 950, 0})) << "its old parent destroyed";

    // The inner object keeps its anchored (5, 5) but now measures from the corner of a real
    // parent: 5 - 0.5 * 100 = -45.
    plain->AddComponent<RectTransform>(); // 100 x 100, pivot in the middle
    Frame();
    EXPECT_EQ(inner->localPosition(), (Vec3{-45, -45, 0})) << "the parent gained a rect";
}

// A rect a tween moved takes its new place in by the next frame, however many rects moved and
// whatever else changed: a parent resized later keeps it where it now lies against its anchors.
TEST_F(RectTransformTest, ARectMovedByATweenKeepsItsPlaceAgainstItsAnchors) {
    GameObject* panel = Widget("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400}});
    GameObject* item = Widget("Item", panel, {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-50, -50}, {20, 20}});
    std::vector<GameObject*> others;
    for (int i = 0; i < 100; ++i)
        others.push_back(Widget("Other", nullptr, {{0, 0}, {0, 0}, {0, 0}, {}, {10, 10}}));
    Frame();
    // The cases vary how many other rects move in the same frame and whether the tree gains an
    // object. The result for the item must be the same in all of them.
    struct Case {
        const char* what;
        int othersMoved;
        bool objectAdded;
    };
    for (const Case& c : {Case{"alone", 0, false}, Case{"with a few others", 3, false},
                          Case{"with a hundred others", 100, false}, Case{"as an object came", 0, true}}) {
        RT(panel)->SetSizeDelta({400, 400});
        Frame();
        item->SetLocalPosition({100, 120, 0}); // 200 left of and 80 below the top right corner
        for (int i = 0; i < c.othersMoved; ++i)
            others[static_cast<size_t>(i)]->SetLocalPosition({1, 2, 0});
        if (c.objectAdded) scene.CreateObject("Came", canvasObj);
        // The frame turns the moved transform into an anchored position of (100 - 200, 120 - 200)
        // = (-100, -80). It has to run before the resize, which then places the item from that:
        // 300 - 100 = 200 and 100 - 80 = 20.
        Frame();
        RT(panel)->SetSizeDelta({600, 200});
        EXPECT_EQ(item->localPosition(), (Vec3{200, 20, 0})) << c.what;
    }
    // A rect moved after the frame's layout and gone by its end is never looked at again.
    struct Mover : Component {
        // The target is destroyed while this component goes on updating, so the handle is tested
        // before each use.
        Handle<GameObject> target;
        void Update() override {
            if (target) target->SetLocalPosition(target->localPosition() + Vec3{1, 0, 0});
        }
    };
    scene.CreateObject("Mover")->AddComponent<Mover>()->target = others.back();
    Frame();
    // Nothing is compared after this; the test passes if the frames run through with the moved
    // object gone.
    Destroy(others.back());
    Frame();
    Frame();
}

// The last two points name the same place twice: window pixels count y down from the top, canvas
// points count it up from the bottom.
struct MappingCase {
    const char* name;
    int width, height;
    Canvas::ScaleMode mode;
    float scale;
    Vec2 canvasSize;
    Rect viewport;
    Vec2 windowPixel, canvasPoint;
};

class CanvasMapping : public WidgetTest, public ::testing::WithParamInterface<MappingCase> {};

// Scale is the smaller of width / 1080 and height / 1920. A 540 x 1200 window gives min(0.5,
// 0.625) = 0.5. Fit keeps the canvas at 1080 x 1920, which takes 540 x 960 pixels and leaves bars
// of (1200 - 960) / 2 = 120, so the canvas origin is at pixel y 120 + 960 = 1080. Expand leaves no
// bars and makes the canvas 1200 / 0.5 = 2400 high.
const MappingCase kMappingCases[] = {
    {"ReferenceWindow",
     1080,
     1920,
     Canvas::ScaleMode::Fit,
     1,
     {1080, 1920},
     {0, 0, 1080, 1920},
     {0, 1920},
     {0, 0}},
    {"HalfSizeWindow",
     540,
     960,
     Canvas::ScaleMode::Fit,
     0.5f,
     {1080, 1920},
     {0, 0, 540, 960},
     {270, 0},
     {540, 1920}},
    {"WideWindowLetterboxed",
     1200,
     1920,
     Canvas::ScaleMode::Fit,
     1,
     {1080, 1920},
     {60, 0, 1080, 1920},
     {60, 1920},
     {0, 0}},
    {"TallWindowLetterboxed",
     540,
     1200,
     Canvas::ScaleMode::Fit,
     0.5f,
     {1080, 1920},
     {0, 120, 540, 960},
     {0, 1080},
     {0, 0}},
    {"WideWindowExpanded",
     1200,
     1920,
     Canvas::ScaleMode::Expand,
     1,
     {1200, 1920},
     {0, 0, 1200, 1920},
     {1200, 0},
     {1200, 1920}},
    {"TallWindowExpanded",
     540,
     1200,
     Canvas::ScaleMode::Expand,
     0.5f,
     {1080, 2400},
     {0, 0, 540, 1200},
     {0, 1200},
     {0, 0}},
};

TEST_P(CanvasMapping, WindowAndCanvasMapBothWays) {
    const MappingCase& c = GetParam();
    // Window size and scale mode come first, since the mappings below are worked out from both.
    Device::SetScreenSize(c.width, c.height);
    Canvas::SetScaleMode(c.mode);
    EXPECT_FLOAT_EQ(Canvas::scale(), c.scale);
    EXPECT_EQ(Canvas::size(), c.canvasSize);
    ExpectRect(Canvas::viewportPixels(), c.viewport);
    EXPECT_EQ(Canvas::WindowToCanvas(c.windowPixel), c.canvasPoint);
    EXPECT_EQ(Canvas::CanvasToWindow(c.canvasPoint), c.windowPixel);

    // Stretched widgets follow the canvas once it refreshes; pinned ones keep their offsets.
    GameObject* full = Widget("Full", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
    GameObject* topRight = Widget("TopRight", nullptr, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}});
    Frame();
    ExpectRect(RT(full)->worldRect(), {0, 0, c.canvasSize.x, c.canvasSize.y});
    EXPECT_EQ(topRight->position(), (Vec3{c.canvasSize.x, c.canvasSize.y, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasMapping, ::testing::ValuesIn(kMappingCases),
                         [](const auto& info) { return std::string(info.param.name); });
