/*
 * Checks where a LayoutGroup puts its children, and that the canvas notices when a layout has to
 * be done again. Widgets are built with differing anchors and pivots, a Frame runs the layout, and
 * the world rects are compared with sums worked out by hand. The last test compares the layout
 * with itself instead: after each of a chain of changes, the rects a frame leaves must equal those
 * a forced Refresh gives.
 */
#include "engine/widgets/LayoutGroup.h"

#include "WidgetFixture.h"

#include <functional>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

class LayoutGroupTest : public WidgetTest {};

} // namespace

TEST_F(LayoutGroupTest, ColumnStacksActiveChildrenFromTheTopAndFitsThem) {
    // A list content pinned at the top of the canvas, as under a scroll view.
    GameObject* list = Widget("List", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 10}});
    // No axis is set, so this runs on the default one, which stacks downwards. The children have
    // different anchors and pivots, yet both end up centred across the list: (1080 - 600) / 2 =
    // 240 for A and (1080 - 800) / 2 = 140 for B.
    auto* group = list->AddComponent<LayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 20});
    group->SetFitContent(true);
    GameObject* a = Widget("A", list, {{0, 0}, {0, 0}, {0, 0}, {}, {600, 100}});
    GameObject* hidden = Widget("Hidden", list, {{0, 0}, {0, 0}, {0, 0}, {}, {600, 500}});
    // An inactive child takes neither its 500 of height nor a gap of spacing.
    hidden->SetActive(false);
    GameObject* b = Widget("B", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 50}});
    Frame();
    ExpectRect(RT(list)->worldRect(), {0, 1920 - 200, 1080, 200}); // 20 + 100 + 10 + 50 + 20
    ExpectRect(RT(a)->worldRect(), {240, 1920 - 120, 600, 100});
    ExpectRect(RT(b)->worldRect(), {140, 1920 - 180, 800, 50});

    // A row added by code takes its place by the next frame; the list grows to hold it.
    GameObject* c = Widget("C", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {600, 100}});
    Frame();
    // The new row goes below B after one more gap: 180 + 10 + 100 = 290 down from the top. With
    // the bottom padding of 20 the list becomes 310 high.
    ExpectRect(RT(c)->worldRect(), {240, 1920 - 290, 600, 100});
    EXPECT_FLOAT_EQ(RT(list)->size().y, 310);
}

TEST_F(LayoutGroupTest, RowLinesChildrenUpFromTheLeftCentredAcross) {
    GameObject* row = Widget("Row", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {1000, 300}});
    auto* group = row->AddComponent<LayoutGroup>();
    group->SetAxis(LayoutGroup::Axis::Horizontal);
    group->SetSpacing(5);
    group->SetPadding({10, 0});
    GameObject* a = Widget("A", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-900, -100}}); // 100 x 200
    GameObject* b = Widget("B", row, {{0, 0}, {0, 0}, {1, 0}, {}, {50, 50}});
    Frame();
    // Along the row A starts after the padding, at 100 + 10, and B after A and the gap, at 110 +
    // 100 + 5. Across it each is centred in the 300 of height: 100 + (300 - 200) / 2 = 150 for A
    // and 100 + (300 - 50) / 2 = 225 for B.
    ExpectRect(RT(a)->worldRect(), {110, 150, 100, 200});
    ExpectRect(RT(b)->worldRect(), {215, 225, 50, 50});
    ExpectRect(RT(row)->worldRect(), {100, 100, 1000, 300}); // not fitted: keeps its size
}

// A canvas where nothing changed is not laid out again; after any change a layout reads, the
// next frame leaves every rect where a full layout would put it.
TEST_F(LayoutGroupTest, AQuietCanvasLaysOutAgainAfterAnyChangeItReads) {
    Canvas::SetScaleMode(Canvas::ScaleMode::Expand);
    GameObject* list = Widget("List", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 10}});
    auto* group = list->AddComponent<LayoutGroup>();
    group->SetFitContent(true);
    GameObject* a = Widget("A", list, {{0, 0}, {0, 0}, {0, 0}, {}, {600, 100}});
    GameObject* b = Widget("B", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {600, 50}});
    GameObject* fill = Widget("Fill", b, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}});
    GameObject* corner = Widget("Corner", nullptr, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}});
    GameObject* loose = Widget("Loose", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80}});
    // Hidden objects are measured too, so a rect left stale while its object is inactive also
    // shows up as a difference.
    auto rects = [&] {
        std::vector<Rect> out;
        for (GameObject* g : {list, a, b, fill, corner, loose})
            out.push_back(RT(g)->worldRect());
        return out;
    };
    // The steps build on one another and must stay in this order: an item has to be hidden before
    // it can be shown again, and the added row is still in the list when the window changes.
    std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"nothing", [] {}},
        {"an item hidden", [&] { b->SetActive(false); }},
        {"shown again", [&] { b->SetActive(true); }},
        {"an item resized",
         [&] {
             RT(b)->SetSizeDelta({600, 300});
         }},
        {"spacing", [&] { group->SetSpacing(25); }},
        {"padding",
         [&] {
             group->SetPadding({0, 40});
         }},
        {"the group switched off", [&] { group->SetEnabled(false); }},
        {"and on", [&] { group->SetEnabled(true); }},
        {"items reordered", [&] { b->SetAsFirstSibling(); }},
        {"an item moved by a tween",
         [&] {
             a->SetLocalPosition(a->localPosition() + Vec3{0, 40, 0});
         }},
        {"a loose rect moved by a tween",
         [&] {
             loose->SetLocalPosition({30, 70, 0});
         }},
        {"a loose rect hidden", [&] { loose->SetActive(false); }},
        {"an item hidden as a loose rect shows",
         [&] {
             // One rect appears as another goes, so the number of active objects is the same
             // before and after.
             loose->SetActive(true);
             a->SetActive(false);
         }},
        {"the item shown again", [&] { a->SetActive(true); }},
        {"an item turned and scaled by a tween",
         [&] {
             a->SetLocalScale({1.5f, 1.5f, 1});
             b->SetLocalEulerAngles({0, 0, 30});
         }},
        {"a pivot",
         [&] {
             RT(a)->SetPivot({0, 1});
         }},
        {"a row added",
         [&] {
             Widget("C", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {600, 70}});
         }},
        {"the window resized", [&] { Device::SetScreenSize(1080, 2400); }},
        {"a banner's strip", [&] { Device::SetBottomInset(150); }},
        {"the scale mode", [&] { Canvas::SetScaleMode(Canvas::ScaleMode::Fit); }},
    };
    // The first layout is done before the loop, so that the "nothing" step starts from a settled
    // canvas.
    Frame();
    for (auto& [what, change] : changes) {
        change();
        Frame();
        std::vector<Rect> laidOut = rects();
        // Refresh lays everything out regardless of what the frame thought had changed. If the
        // frame missed the change, the rects move here and the comparison names the step.
        canvasObj->GetComponent<Canvas>()->Refresh();
        EXPECT_EQ(rects(), laidOut) << what;
        // One more frame with no change must leave the rects alone, which catches a layout that
        // drifts when it is repeated.
        Frame();
        EXPECT_EQ(rects(), laidOut) << what << ", a frame later";
    }
    // The inset is set through Device and not on a widget of this test, so it is put back to 0 at
    // the end.
    Device::SetBottomInset(0);
}
