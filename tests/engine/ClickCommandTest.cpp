/*
 * Checks the script driver's click command from both ends: the exit code and error text it gives,
 * and the listener calls it causes. The fixture builds a small widget tree in a game host and
 * hangs a counting listener on each button. A test feeds one script line through Run, then reads
 * the counts, keyed by object path, or the text left in err. A refused click must leave the counts
 * empty as well as return 1.
 */
#include "engine/automation/GameHost.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// A panel that names its button in a field, as the game's screens do.
class TestPanel : public Component {
public:
    Handle<GameObject> m_Start_Btn_Obj;
    int level = 0;
    // The strings given here are what a script writes after the dot in "TestPanel.level". An int
    // sits beside the handle so that a field of the wrong kind can be asked for too.
    static void Reflect(Fields<TestPanel>& f) {
        f.Add("m_Start_Btn_Obj", &TestPanel::m_Start_Btn_Obj).Add("level", &TestPanel::level);
    }
    const char* TypeName() const override { return "TestPanel"; }
};

// A canvas with a panel holding a start button and a plain picture, and a second panel (shown
// on top, hidden at first) with its own close button.
class ClickCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Register<TestPanel>("TestPanel");
        GameObject* canvas = host.scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        main = Widget("Main", canvas, {540, 960}, {1080, 1920});
        panel = main->AddComponent<TestPanel>();
        start = Button("Start_Btn", main, {540, 400});
        // Same name as the overlay's button below, so that a bare "Close_Btn" is ambiguous by name
        // and only the active state and drawing order can settle it.
        Button("Close_Btn", main, {900, 1700});
        picture = Widget("Picture", main, {200, 1500}, {200, 200});
        picture->AddComponent<Image>();
        overlay = Widget("Overlay", canvas, {540, 960}, {1080, 1920});
        overlay->AddComponent<Image>();
        Button("Close_Btn", overlay, {100, 100});
        overlay->SetActive(false);
    }

    GameObject* Widget(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* g = host.scene().CreateObject(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        // Both anchors sit on the parent's corner, so the position counts from that corner and the
        // size delta is the whole size, whatever the parent measures.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return g;
    }
    GameObject* Button(const std::string& name, GameObject* parent, Vec2 centre) {
        GameObject* g = Widget(name, parent, centre, {200, 120});
        g->AddComponent<Image>();
        // The class needs its engine:: prefix because this method's own name hides it here. Keying
        // by path keeps the two Close_Btn counts apart.
        g->AddComponent<engine::Button>()->onClick.AddListener([this, g] { ++clicks[g->Path()]; });
        return g;
    }
    int Run(const std::string& line) {
        err.str("");
        std::istringstream in(line + "\n");
        return driver.Run(in);
    }

    GameHost host;
    std::ostringstream out, err;
    // Built from references to the host and both streams, so it has to stay declared after them.
    ScriptDriver driver{host, out, err};
    GameObject *main = nullptr, *start = nullptr, *picture = nullptr, *overlay = nullptr;
    TestPanel* panel = nullptr;
    std::map<std::string, int> clicks;
};

} // namespace

TEST_F(ClickCommandTest, ClicksAButtonByPathNameOrField) {
    // Needed for the third target only; a test that skips this leaves the field empty.
    panel->m_Start_Btn_Obj = start;
    for (const char* target : {"/Canvas/Main/Start_Btn", "Start_Btn", "TestPanel.m_Start_Btn_Obj"}) {
        clicks.clear();
        long long before = Time::frameCount();
        ASSERT_EQ(Run(std::string("click ") + target), 0) << target << ": " << err.str();
        EXPECT_EQ(clicks["/Canvas/Main/Start_Btn"], 1) << target;
        EXPECT_EQ(Time::frameCount() - before, 2) << "a click is a tap: press, frame, release, frame";
    }
}

TEST_F(ClickCommandTest, ANameSharedByPanelsMeansTheActiveOneOnTop) {
    ASSERT_EQ(Run("click Close_Btn"), 0) << err.str();
    EXPECT_EQ(clicks["/Canvas/Main/Close_Btn"], 1);
    // From here the overlay's button wins, and the count of 1 on Main's shows that the second
    // click did not reach both.
    overlay->SetActive(true);
    ASSERT_EQ(Run("click Close_Btn"), 0) << err.str();
    EXPECT_EQ(clicks["/Canvas/Overlay/Close_Btn"], 1);
    EXPECT_EQ(clicks["/Canvas/Main/Close_Btn"], 1);
}

TEST_F(ClickCommandTest, NamesWhyThereIsNothingToClick) {
    struct Case {
        const char* target;
        const char* says;
    } cases[] = {
        {"Play_Btn", "no object named \"Play_Btn\""},
        {"/Canvas/Nowhere", "no object at /Canvas/Nowhere"},
        {"Picture", "/Canvas/Main/Picture is not a button"},
        {"/Canvas/Overlay/Close_Btn", "/Canvas/Overlay/Close_Btn is hidden"},
        {"TestPanel.m_Start_Btn_Obj", "TestPanel.m_Start_Btn_Obj holds no object"},
        {"TestPanel.level", "TestPanel has no object field \"level\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(std::string("click ") + c.target), 1) << c.target;
        EXPECT_NE(err.str().find(std::string("line 1: click: ") + c.says), std::string::npos) << err.str();
    }
    // Looking a path up with [] would add a zero entry, so this holds only while nothing but a
    // listener has touched the map.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ClickCommandTest, AButtonUnderAnotherWidgetCannotBeClicked) {
    overlay->SetActive(true);
    EXPECT_EQ(Run("click Start_Btn"), 1);
    EXPECT_NE(err.str().find("/Canvas/Main/Start_Btn is covered by /Canvas/Overlay"), std::string::npos)
        << err.str();
    EXPECT_TRUE(clicks.empty());
}
