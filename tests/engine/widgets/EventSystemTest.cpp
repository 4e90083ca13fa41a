/*
 * Simulated pointer input is fed to overlapping widgets one frame at a time, and click counts,
 * button states and the event system's answers are compared with what should be hit. Input calls
 * only take effect in the results once a frame has run, so a press, a move and a release each get
 * their own. Later siblings and children are drawn on top and are hit first. Buttons report to a
 * shared map by name, where a button that was never clicked has no entry, so comparing the whole
 * map also rules out stray clicks.
 */
#include "WidgetFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/Text.h"

#include <map>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

// Records the drag callbacks it gets, as a paged scroller would.
class DragProbe : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    std::vector<std::string> events;
    // Positions passed with the latest begin and end callbacks.
    Vec2 begin, end;
    void OnBeginDrag(const PointerEventData& d) override {
        events.push_back("begin");
        begin = d.position;
    }
    void OnEndDrag(const PointerEventData& d) override {
        events.push_back("end");
        end = d.position;
    }
};

class EventSystemTest : public WidgetTest {
protected:
    // A 200 x 200 button centred on `centre`, counting its clicks by name.
    Button* MakeButton(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        GameObject* g = Widget(name, parent, {{0, 0}, {0, 0}, {0.5f, 0.5f}, centre, {200, 200}});
        // With a parent the anchor is the parent's lower left corner, so the world centre is made
        // relative to it: centre (500, 500) in a list that starts at (100, 100) becomes (400,
        // 400).
        if (parent) RT(g)->SetAnchoredPosition(centre - RT(parent)->worldRect().min());
        g->AddComponent<Image>();
        auto* b = g->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b->onClick.AddListener([this, name] { ++clicks[name]; });
        return b;
    }
    std::map<std::string, int> clicks;
};

} // namespace

TEST_F(EventSystemTest, TopmostWidgetTakesTheClick) {
    Button* back = MakeButton("Back", {500, 500});        // x 400..600
    Button* front = MakeButton("Front", {550, 500});      // x 450..650, a later sibling: drawn over Back
    MakeButton("Child", {600, 500}, front->gameObject()); // x 500..700, over its parent

    Tap({420, 500}); // Back alone
    Tap({470, 500}); // Back and Front
    Tap({620, 500}); // Front and its child
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Back", 1}, {"Front", 1}, {"Child", 1}}));

    // Reordering Back changes both drawing and hits. The next two taps each lie on Back and Front,
    // and now both go to Back, taking it from 1 to 3.
    back->gameObject()->SetAsLastSibling();
    Tap({470, 500});
    Tap({550, 500}); // over the child too, but Back and its subtree now draw last
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Back", 3}, {"Front", 1}, {"Child", 1}}));
}

TEST_F(EventSystemTest, InactiveAndNonTargetWidgetsLetThePointerThrough) {
    MakeButton("Under", {500, 500});
    // Four covers follow over the same point, each let through for a different reason: an inactive
    // object, a disabled image, an image that is not a raycast target, and a text label. Being
    // later siblings, any of them would win if it could be hit.
    Button* hidden = MakeButton("Hidden", {500, 500});
    hidden->gameObject()->SetActive(false);
    Button* disabledGraphic = MakeButton("NoGraphic", {500, 500});
    disabledGraphic->gameObject()->GetComponent<Image>()->SetEnabled(false);
    Button* passThrough = MakeButton("PassThrough", {500, 500});
    passThrough->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
    // A label over the button does not catch the pointer; the button under it clicks.
    GameObject* label = Widget("Label", nullptr, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {300, 300}});
    label->AddComponent<Text>()->SetText("Play");

    Tap({500, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Under", 1}}));
}

TEST_F(EventSystemTest, DisabledButtonBlocksWithoutClicking) {
    MakeButton("Under", {500, 500});
    Button* locked = MakeButton("Locked", {500, 500});
    locked->SetInteractable(false);
    Input::PointerDown({500, 500});
    Frame();
    // A disabled button still takes the hit, so neither the button below nor the game behind gets
    // the press.
    EXPECT_TRUE(EventSystem::IsPressConsumed());
    EXPECT_EQ(locked->state(), Selectable::State::Disabled);
    Input::PointerUp();
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button* a = MakeButton("A", {300, 300});
    MakeButton("B", {700, 300});
    Input::PointerDown({300, 300});
    Frame();
    EXPECT_EQ(a->state(), Selectable::State::Pressed);
    // The tint follows the state in the same frame.
    EXPECT_EQ(a->targetGraphic()->tint(), a->pressedColor());
    Input::PointerMove({700, 300});
    Frame();
    Input::PointerUp();
    Frame();
    // The press began on A and ended on B, so neither button clicks, and A falls back to its
    // normal state and colour.
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(a->state(), Selectable::State::Normal);
    EXPECT_EQ(a->targetGraphic()->tint(), a->normalColor());

    // Leaving and coming back before the release still clicks.
    Input::PointerDown({300, 300});
    Frame();
    Input::PointerMove({700, 300});
    Frame();
    // (310, 310) is back inside A, which spans 200 to 400 both ways. What counts is where the
    // release happens, not the path taken.
    Input::PointerMove({310, 310});
    Frame();
    Input::PointerUp();
    Frame();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"A", 1}}));
}

// Separates two questions: whether the current press belongs to a widget, which is settled when it
// goes down, and whether the pointer is over a widget now, which changes as it moves. The release
// frame still counts as consumed, so code that reacts to a release can ignore it; the claim ends
// one frame later.
TEST_F(EventSystemTest, PressOnAWidgetIsConsumedUntilItsReleaseFrame) {
    MakeButton("A", {300, 300});
    struct Step {
        const char* what;
        bool consumed, overUI;
    };
    Input::PointerDown({300, 300});
    Frame();
    std::vector<Step> seen{{"down", EventSystem::IsPressConsumed(), EventSystem::IsPointerOverUI()}};
    Input::PointerMove({900, 1500}); // dragged off the widget: still the widget's press
    Frame();
    seen.push_back({"held off", EventSystem::IsPressConsumed(), EventSystem::IsPointerOverUI()});
    Input::PointerUp();
    Frame();
    seen.push_back({"up", EventSystem::IsPressConsumed(), EventSystem::IsPointerOverUI()});
    Frame();
    seen.push_back({"after", EventSystem::IsPressConsumed(), EventSystem::IsPointerOverUI()});
    Input::PointerDown({900, 1500});
    Frame();
    seen.push_back({"field press", EventSystem::IsPressConsumed(), EventSystem::IsPointerOverUI()});

    const Step expected[] = {{"down", true, true},
                             {"held off", true, false},
                             {"up", true, false},
                             {"after", false, false},
                             {"field press", false, false}};
    // Stops here if the lengths differ, because the loop below indexes both lists together.
    ASSERT_EQ(seen.size(), std::size(expected));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].consumed, expected[i].consumed) << expected[i].what;
        EXPECT_EQ(seen[i].overUI, expected[i].overUI) << expected[i].what;
    }
}

TEST_F(EventSystemTest, DragTakesThePressOverFromAButtonInsideIt) {
    GameObject* list = Widget("List", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {800, 800}});
    list->AddComponent<Image>();
    auto* probe = list->AddComponent<DragProbe>();
    Button* item = MakeButton("Item", {500, 500}, list);

    // Below the threshold: no drag, and the item still clicks.
    Input::PointerDown({500, 500});
    Frame();
    // A shift of 5 pixels each way stays below the drag threshold, while the 100 pixel move
    // further down exceeds it.
    Input::PointerMove({505, 505});
    Frame();
    Input::PointerUp();
    Frame();
    EXPECT_TRUE(probe->events.empty());
    EXPECT_EQ(clicks["Item"], 1);

    Input::PointerDown({500, 500});
    Frame();
    Input::PointerMove({400, 500});
    Frame();
    // The item has no drag handler, so the drag goes to its ancestor that has one.
    EXPECT_EQ(EventSystem::dragging(), list);
    EXPECT_EQ(item->state(), Selectable::State::Normal); // the press was handed to the list
    Input::PointerMove({300, 500});
    Frame();
    Input::PointerUp();
    Frame();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"begin", "end"}));
    // The begin position is where the pointer was when the drag was recognised, not where it went
    // down.
    EXPECT_EQ(probe->begin, (Vec2{400, 500}));
    EXPECT_EQ(probe->end, (Vec2{300, 500}));
    // Still the single click from the short press: a release that ends a drag clicks nothing.
    EXPECT_EQ(clicks["Item"], 1);
    EXPECT_EQ(EventSystem::dragging(), nullptr);
}

TEST_F(EventSystemTest, MasksClipWhatThePointerCanHit) {
    GameObject* viewport = Widget("Viewport", nullptr, {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}});
    viewport->AddComponent<RectMask>();
    // The content is 1200 high inside a viewport 400 high, which spans 100 to 500 in world
    // coordinates. Visible lies at 200 to 400; ScrolledAway starts at 600 and is cut off
    // completely.
    GameObject* content = Widget("Content", viewport, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 1200}});
    MakeButton("Visible", {300, 300}, content);
    MakeButton("ScrolledAway", {300, 700}, content); // its rect lies above the viewport
    Tap({300, 300});
    Tap({300, 700});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Visible", 1}}));
    // The second tap met nothing that could be hit, so its press was left to the game.
    EXPECT_FALSE(EventSystem::IsPressConsumed());
}

TEST_F(EventSystemTest, HandlersMayHideTheirButtonAndOpenAnother) {
    Button* open = MakeButton("Open", {500, 500});
    Button* close = MakeButton("Close", {500, 500});
    close->gameObject()->SetActive(false);
    // Runs in the middle of the click. The button hides itself and shows another in the same
    // place, which must not receive the tap that is still being handled; the second tap goes to
    // it.
    open->onClick.AddListener([&] {
        open->gameObject()->SetActive(false);
        close->gameObject()->SetActive(true);
    });
    Tap({500, 500});
    Tap({500, 500});
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"Open", 1}, {"Close", 1}}));
}
