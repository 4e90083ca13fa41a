#include "ui/ScrollPageTool.h"

#include "engine/widgets/Image.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/WidgetFixture.h"

#include <cmath>

using namespace engine;
using namespace engine::test;

namespace {

// A full-width horizontal scroller of `pages` pages of 1080 units each.
class ScrollPageToolTest : public WidgetTest {
protected:
    ScrollPageTool* Make(int pages) {
        GameObject* view = Widget("Pages", nullptr, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}});
        view->SetActive(false);
        view->AddComponent<Image>();
        GameObject* grid = Widget(
            "Grid", view, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1080.0f * static_cast<float>(pages), 1920}});
        for (int i = 0; i < pages; ++i)
            Widget("Page" + std::to_string(i), grid,
                   {{0, 0}, {0, 0}, {0, 0}, {1080.0f * static_cast<float>(i), 0}, {1080, 1920}});
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(RT(grid));
        scroll->SetVertical(false);
        auto* tool = view->AddComponent<ScrollPageTool>();
        tool->uUIGrid = grid;
        view->SetActive(true);
        return tool;
    }
    // A press at the centre dragged `dx` units sideways in a few moves, then released.
    void Swipe(float dx) {
        Input::PointerDown({540, 960});
        Frame();
        for (int i = 1; i <= 4; ++i) {
            Input::PointerMove({540 + dx * static_cast<float>(i) / 4, 960});
            Frame();
        }
        Input::PointerUp();
        Frame();
    }

    ScrollRect* scroll = nullptr;
};

} // namespace

TEST_F(ScrollPageToolTest, OpensOnTheSecondPageAndGlidesToIt) {
    ScrollPageTool* tool = Make(4);
    EXPECT_EQ(tool->GetTotalPages(), 4);
    EXPECT_EQ(tool->GetCurrentPageIndex(), 1);
    ASSERT_EQ(tool->pageArray.size(), 4u);
    EXPECT_FLOAT_EQ(tool->pageArray[2], 2.0f / 3);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Frame();
    // One frame closes 8/60 of the distance.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), (1.0f / 3) * 8 / 60, 1e-4f);
    for (int i = 0; i < 120; ++i)
        Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f / 3, 1e-3f);
}

TEST_F(ScrollPageToolTest, LongSwipesTurnOnePageWithinTheSwitchedOffShopAndLeaderboard) {
    // The shipped tuning switches the shop and the leaderboard off, so swipes keep to pages
    // 1 and 2 from the left and to pages 0 and 1 from the right.
    struct Case {
        int from;
        float dx;
        int to;
    };
    const Case cases[] = {
        {2, 30, 2},   // shorter than 50: no turn
        {2, 200, 1},  // a swipe right shows the page on the left
        {1, 200, 1},  // the first page is the shop's
        {0, -30, 0},  // shorter than 50: no turn
        {0, -200, 1}, // a swipe left shows the page on the right
        {1, -200, 1}, // beyond the second page is the leaderboard's
        {3, -200, 3}, // no page beyond the last
    };
    ScrollPageTool* tool = Make(4);
    for (const Case& c : cases) {
        tool->SetCurrentPageIndex(c.from);
        Swipe(c.dx);
        EXPECT_FALSE(tool->isDrag);
        EXPECT_EQ(tool->GetCurrentPageIndex(), c.to) << "from " << c.from << " by " << c.dx;
        EXPECT_FLOAT_EQ(tool->targetPagePosition, tool->pageArray[static_cast<size_t>(c.to)]);
    }
}

TEST_F(ScrollPageToolTest, ASinglePageStaysPut) {
    ScrollPageTool* tool = Make(1);
    EXPECT_EQ(tool->GetTotalPages(), 1);
    EXPECT_EQ(tool->GetCurrentPageIndex(), 0);
    tool->SetCurrentPageIndex(1);
    Swipe(-300);
    Swipe(300);
    EXPECT_EQ(tool->GetCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}
