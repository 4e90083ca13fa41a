/*
 * Drives sliders, scrollbars and scroll views both by their setters and by simulated pointer
 * input, then compares values, handle rects and what the listeners heard. The fixture builds the
 * widget trees, and its Drag helper spreads one gesture over several frames. Setter results are
 * read at once, while pointer input takes effect in the Frame that follows it. Most expected
 * numbers come from one relation: the value times the free length of the track or content gives
 * the offset.
 */
#include "WidgetFixture.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Scrollbar.h"
#include "engine/widgets/Slider.h"

#include <utility>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

class WidgetControlsTest : public WidgetTest {
protected:
    // A 400 x 40 slider at (100, 100) with a stretched fill area and handle area.
    Slider* MakeSlider(Slider::Direction dir = Slider::Direction::LeftToRight) {
        GameObject* root = Widget("Slider", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 40}});
        root->AddComponent<Image>();
        GameObject* area = Widget("Area", root, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0}});
        GameObject* fill = Widget("Fill", area, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0}});
        GameObject* handle = Widget("Handle", area, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {20, 0}});
        auto* s = root->AddComponent<Slider>();
        s->SetDirection(dir);
        s->SetFillRect(RT(fill));
        s->SetHandleRect(RT(handle));
        // The listener writes to the fixture's own list, so several sliders made in one test would
        // share it.
        s->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
        return s;
    }
    // Each input step gets its own frame, so press, move and release are handled one after
    // another. Equal points make a plain press and release.
    void Drag(Vec2 from, Vec2 to) {
        Input::PointerDown(from);
        Frame();
        Input::PointerMove(to);
        Frame();
        Input::PointerUp();
        Frame();
    }
    std::vector<float> heard;
};

struct ClampCase {
    float set;
    bool wholeNumbers;
    float expected;
};

} // namespace

TEST_F(WidgetControlsTest, SliderClampsAndTellsOnlyOfChanges) {
    Slider* s = MakeSlider();
    // The value starts outside this range and is pulled up to 2, which is the first entry the
    // listener records.
    s->SetRange(2, 10);
    const ClampCase cases[] = {{5, false, 5},   {12, false, 10}, {-3, false, 2}, {10, false, 10},
                               {3.6f, true, 4}, {3.4f, true, 3}, {99, true, 10}};
    for (const ClampCase& c : cases) {
        // The rounding mode is set before the value, so 3.6 is rounded to 4 as it comes in.
        // Switching it on adds no entry to the list, because the value is a whole 10 at that
        // moment.
        s->SetWholeNumbers(c.wholeNumbers);
        s->SetValue(c.set);
        EXPECT_EQ(s->value(), c.expected) << c.set;
    }
    // 2 (range), 5, 10, 2, 10, 4, 3, 10: each time the value moved.
    EXPECT_EQ(heard, (std::vector<float>{2, 5, 10, 2, 10, 4, 3, 10}));
    // The 6 must not reach the listener. The new range then brings the value to its upper end of
    // 4, which normalises to 4 / 4 = 1.
    s->SetValueWithoutNotify(6);
    EXPECT_EQ(s->value(), 6);
    s->SetRange(0, 4); // the value is pulled into the new range, and the listeners hear of it
    EXPECT_EQ(s->value(), 4);
    EXPECT_EQ(heard.back(), 4);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
}

// A quarter of the track is 400 / 4 = 100 across or 40 / 4 = 10 up, because the vertical
// directions run along the short side of the same track. For the reversed directions the fill
// grows from the opposite end: 500 - 100 = 400, or 140 - 10 = 130. The handle is centred on the
// moving edge of the fill.
TEST_F(WidgetControlsTest, SliderFillAndHandleFollowTheValue) {
    struct Case {
        Slider::Direction dir;
        Rect fill;
        Vec2 handleCentre;
    };
    // Value 0.25 on a 400 x 40 track at (100, 100).
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {100, 100, 100, 40}, {200, 120}},
        {Slider::Direction::RightToLeft, {400, 100, 100, 40}, {400, 120}},
        {Slider::Direction::BottomToTop, {100, 100, 400, 10}, {300, 110}},
        {Slider::Direction::TopToBottom, {100, 130, 400, 10}, {300, 130}},
    };
    for (const Case& c : cases) {
        Slider* s = MakeSlider(c.dir);
        s->SetValue(0.25f);
        ExpectRect(s->fillRect()->worldRect(), c.fill);
        Vec3 centre = s->handleRect()->gameObject()->position();
        EXPECT_NEAR(centre.x, c.handleCentre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.handleCentre.y, 1e-3f);
        // The sliders all occupy the same place, so the finished one is hidden before the next is
        // made.
        s->gameObject()->SetActive(false);
    }
}

TEST_F(WidgetControlsTest, APressReadsTheTrackInTheSlidersDirection) {
    // Where value 0.25 is drawn on a 400 x 40 track at (100, 100).
    const std::pair<Slider::Direction, Vec2> cases[] = {
        {Slider::Direction::LeftToRight, {200, 120}},
        {Slider::Direction::RightToLeft, {400, 120}},
        {Slider::Direction::BottomToTop, {300, 110}},
        {Slider::Direction::TopToBottom, {300, 130}},
    };
    for (const auto& [dir, at] : cases) {
        Slider* s = MakeSlider(dir);
        // Pressing where the handle would be drawn has to read back the same value, as in (140 -
        // 130) / 40 = 0.25 from the top.
        Drag(at, at);
        EXPECT_FLOAT_EQ(s->value(), 0.25f) << static_cast<int>(dir);
        s->gameObject()->SetActive(false);
    }
}

// A press sets the value straight away, with no drag needed: (200 - 100) / 400 = 0.25. Moving on
// to x 400 gives 0.75, and a pointer beyond the track holds the value at 1.
TEST_F(WidgetControlsTest, SliderFollowsPressAndDragUnlessDisabled) {
    Slider* s = MakeSlider();
    Input::PointerDown({200, 120});
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    Input::PointerMove({400, 110});
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    Input::PointerMove({900, 110}); // past the end
    Frame();
    EXPECT_FLOAT_EQ(s->value(), 1);
    Input::PointerUp();
    Frame();

    s->SetInteractable(false);
    Drag({150, 120}, {250, 120});
    EXPECT_FLOAT_EQ(s->value(), 1);
    // A disabled slider ignores the gesture but still takes the press, so that it does not fall
    // through to what lies behind.
    EXPECT_TRUE(EventSystem::IsPressConsumed()); // still nothing for the play field
}

TEST_F(WidgetControlsTest, ScrollbarHandleCoversItsSizeAndMovesWithThePointer) {
    GameObject* track = Widget("Bar", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 40}});
    track->AddComponent<Image>();
    GameObject* handle = Widget("Handle", track, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0}});
    auto* bar = track->AddComponent<Scrollbar>();
    bar->SetHandleRect(RT(handle));
    bar->SetSize(0.2f);
    bar->SetValue(0.5f);
    // The handle is 0.2 * 500 = 100 long, which leaves 400 of travel. Value 0.5 puts it 200 along,
    // at x = 300.
    ExpectRect(RT(handle)->worldRect(), {300, 100, 100, 40});

    // Grabbing the handle off centre and moving 100 moves the handle 100: value += 100 / 400.
    Drag({320, 120}, {420, 120});
    EXPECT_FLOAT_EQ(bar->value(), 0.75f);
    // A press on the track beside the handle brings the handle's centre there.
    Input::PointerDown({150, 120});
    // The handle is at 400..500 now, so x 150 is bare track. Centring the 100-wide handle there
    // puts its left edge at 100, the start of the travel.
    Frame();
    Input::PointerUp();
    Frame();
    EXPECT_FLOAT_EQ(bar->value(), 0);
    ExpectRect(RT(handle)->worldRect(), {100, 100, 100, 40});

    // This value is set before the listener is added, so it is not recorded.
    bar->SetValue(0.3f);
    std::vector<float> barHeard;
    bar->onValueChanged.AddListener([&](float v) { barHeard.push_back(v); });
    // Five steps are 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25 and the later 0.6 to 0.5.
    bar->SetNumberOfSteps(5); // snaps the value it has, and says so
    bar->SetValue(0.6f);
    EXPECT_EQ(barHeard, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(WidgetControlsTest, ReversedScrollbarStartsAtTheFarEnd) {
    GameObject* track = Widget("Bar", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 40}});
    track->AddComponent<Image>();
    GameObject* handle = Widget("Handle", track, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0}});
    auto* bar = track->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::RightToLeft);
    bar->SetHandleRect(RT(handle));
    bar->SetSize(0.2f);
    // With the direction reversed, value 0 puts the 100-wide handle against the right end of the
    // 100..600 track.
    ExpectRect(RT(handle)->worldRect(), {500, 100, 100, 40});

    // A press near the left end brings the handle there: the far end, value 1.
    Drag({150, 120}, {150, 120});
    EXPECT_FLOAT_EQ(bar->value(), 1);
    ExpectRect(RT(handle)->worldRect(), {100, 100, 100, 40});
}

namespace {

// A 400 x 400 viewport at (100, 100) over a content of `contentSize`, top-left pinned.
struct ScrollFixture {
    ScrollRect* scroll;
    RectTransform* content;
    Scrollbar* bar;
};

} // namespace

class ScrollRectTest : public WidgetControlsTest {
protected:
    // The content hangs from the view's top-left corner, so it starts out showing its top. The bar
    // runs from bottom to top to match the vertical position, where 1 is the top and 0 the bottom.
    // It is a sibling of the view rather than its child, and is complete with its handle before
    // the scroll view is given it.
    ScrollFixture Make(Vec2 contentSize) {
        GameObject* view = Widget("View", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
        view->AddComponent<Image>();
        GameObject* content = Widget("Content", view, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize});
        GameObject* barObj = Widget("Bar", nullptr, {{0, 0}, {0, 0}, {0, 0}, {520, 100}, {20, 400}});
        GameObject* handle = Widget("Handle", barObj, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {0, 0}});
        auto* bar = barObj->AddComponent<Scrollbar>();
        bar->SetDirection(Scrollbar::Direction::BottomToTop);
        bar->SetHandleRect(RT(handle));
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(RT(content));
        scroll->SetVerticalScrollbar(bar);
        return {scroll, RT(content), bar};
    }
};

TEST_F(ScrollRectTest, NormalizedPositionShowsTheContentsEdges) {
    // The content is 800 taller than the view, so its bottom edge is at y = 100 - position * 800:
    // 100 at position 0, -300 at 0.5 and -700 at 1.
    auto f = Make({400, 1200});
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1); // laid out showing the top
    f.scroll->SetVerticalNormalizedPosition(0);
    ExpectRect(f.content->worldRect(), {100, 100, 400, 1200});
    f.scroll->SetVerticalNormalizedPosition(0.5f);
    ExpectRect(f.content->worldRect(), {100, -300, 400, 1200});
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0.5f);
    f.scroll->SetVerticalNormalizedPosition(3); // beyond the end: held at the edge
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 1);
    // The bar shows the view: a third of the content, at the top.
    EXPECT_FLOAT_EQ(f.bar->size(), 1.0f / 3);
    EXPECT_FLOAT_EQ(f.bar->value(), 1);
    // Content that fits reads 0 and stays put.
    EXPECT_FLOAT_EQ(f.scroll->horizontalNormalizedPosition(), 0);
    // The content is exactly as wide as the view, so there is nothing to scroll and the request
    // has no effect.
    f.scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(f.content->worldRect().x, 100);
    EXPECT_EQ(f.scroll->clipRect(), (Rect{100, 100, 400, 400}));
}

TEST_F(ScrollRectTest, DragScrollsWithinTheContentAndMovesTheBar) {
    auto f = Make({1200, 1200});
    // The content is wider than the view as well, so x staying at 100 comes from this setting and
    // not from a lack of room.
    f.scroll->SetHorizontal(false);
    std::vector<Vec2> seen;
    f.scroll->onValueChanged.AddListener([&](Vec2 p) { seen.push_back(p); });
    // Dragging up by 300 (after the threshold) shows content further down.
    Input::PointerDown({300, 200});
    Frame();
    Input::PointerMove({300, 220}); // drag begins here
    Frame();
    Input::PointerMove({280, 520});
    Frame();
    EXPECT_TRUE(f.scroll->dragging());
    // The distance counts from where the drag began, at y 220, and not from the press at 200: 520
    // - 220 = 300 out of 800 of travel.
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1 - 300.0f / 800, 1e-4f);
    EXPECT_FLOAT_EQ(f.content->worldRect().x, 100); // horizontal scrolling is off
    EXPECT_NEAR(f.bar->value(), f.scroll->verticalNormalizedPosition(), 1e-5f);
    Input::PointerMove({300, 2000}); // far past the bottom: held at the content's end
    Frame();
    Input::PointerUp();
    Frame();
    EXPECT_FALSE(f.scroll->dragging());
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0);
    // Stops the test if the listener heard nothing, since back() needs an element.
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back().y, 0);
}

TEST_F(ScrollRectTest, SettingTheBarScrollsTheView) {
    auto f = Make({400, 1200});
    f.bar->SetValue(0);
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0);
    f.bar->SetValue(0.25f);
    // Setting the bar moves the content within the same call: 100 - 0.25 * 800 = -100.
    ExpectRect(f.content->worldRect(), {100, 100 - 0.25f * 800, 400, 1200});
    // Changing bars unbinds the old one.
    f.scroll->SetVerticalScrollbar(nullptr);
    f.bar->SetValue(1);
    // The position stays at the last value the bar gave while it was bound.
    EXPECT_FLOAT_EQ(f.scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(ScrollRectTest, ViewportClipsTheContent) {
    auto f = Make({400, 1200});
    // The row lies at the bottom of the content, at y -700..-600, well below the view. It is still
    // expected in the draw list, marked as clipped and carrying the view's rect.
    GameObject* row = Widget("Row", f.content->gameObject(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}});
    row->AddComponent<Image>();
    auto items = Canvas::DrawList(scene);
    auto it =
        std::find_if(items.begin(), items.end(), [&](auto& d) { return d.graphic->gameObject() == row; });
    // Ends the test if the row is not listed, because the lines below read through the iterator.
    ASSERT_NE(it, items.end());
    EXPECT_TRUE(it->clipped);
    EXPECT_EQ(it->clip, (Rect{100, 100, 400, 400}));
}
