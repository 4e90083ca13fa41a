#include "engine/widgets/LayoutGroup.h"

#include "WidgetFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class LayoutGroupTest : public WidgetTest {};

} // namespace

TEST_F(LayoutGroupTest, ColumnStacksActiveChildrenFromTheTopAndFitsThem) {
    // A list content pinned at the top of the canvas, as under a scroll view.
    GameObject* list = Widget("List", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 10}});
    auto* group = list->AddComponent<LayoutGroup>();
    group->SetSpacing(10);
    group->SetPadding({0, 20});
    group->SetFitContent(true);
    GameObject* a = Widget("A", list, {{0, 0}, {0, 0}, {0, 0}, {}, {600, 100}});
    GameObject* hidden = Widget("Hidden", list, {{0, 0}, {0, 0}, {0, 0}, {}, {600, 500}});
    hidden->SetActive(false);
    GameObject* b = Widget("B", list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 50}});
    Frame();
    ExpectRect(RT(list)->worldRect(), {0, 1920 - 200, 1080, 200}); // 20 + 100 + 10 + 50 + 20
    ExpectRect(RT(a)->worldRect(), {240, 1920 - 120, 600, 100});
    ExpectRect(RT(b)->worldRect(), {140, 1920 - 180, 800, 50});

    // A row added by code takes its place by the next frame; the list grows to hold it.
    GameObject* c = Widget("C", list, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {}, {600, 100}});
    Frame();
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
    ExpectRect(RT(a)->worldRect(), {110, 150, 100, 200});
    ExpectRect(RT(b)->worldRect(), {215, 225, 50, 50});
    ExpectRect(RT(row)->worldRect(), {100, 100, 1000, 300}); // not fitted: keeps its size
}
