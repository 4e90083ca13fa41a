/*
 * Checks that a scene written as JSON comes to life as working widgets. Each test writes a file
 * into the resource folder, loads it into an empty scene and looks at the result: rectangles, enum
 * fields, references between objects and state set on waking. The expected positions follow from a
 * 1080 by 1920 screen, which SetUp fixes before anything loads. A second case checks that a bad
 * enum name fails the load with a useful message.
 */
#include "../ResourceDir.h"
#include "WidgetFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneFile.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"

using namespace engine;
using namespace engine::test;

namespace {

// The button names Icon and the slider names Fill, both of which come later in the text, so
// references can only be resolved once the objects exist. Hidden is inactive to keep Slot from
// waking, and Bar's value of 14 lies above its maximum of 10 on purpose.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Top", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                             "sizeDelta": [0, 200]},
     "components": [
       {"type": "Image", "fields": {"color": "#204080", "type": "Filled", "fillMethod": "Horizontal",
                                     "fillOrigin": 1, "fillAmount": 0.5}},
       {"type": "Button", "fields": {"targetGraphic": "Icon", "interactable": false}}],
     "children": [
       {"name": "Icon", "rect": {"anchoredPosition": [-300, 0], "sizeDelta": [80, 80]},
        "components": [{"type": "Image"}]},
       {"name": "Level", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
        "components": [{"type": "Text", "fields": {"text": "LEVEL 3", "alignment": "UpperLeft",
                                                    "fontSize": 56, "bestFit": true}}]}]},
    {"name": "Hidden", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     "children": [
       {"name": "Slot", "rect": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                 "anchoredPosition": [-10, 20], "sizeDelta": [100, 100]}}]},
    {"name": "Bar", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [400, 40]},
     "components": [{"type": "Slider", "fields": {"minValue": 0, "maxValue": 10, "value": 14,
                                                  "fillRect": "Fill", "direction": "LeftToRight"}}],
     "children": [{"name": "Fill", "rect": {"sizeDelta": [0, 0]}}]}]}
]})";

class WidgetSceneFileTest : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        // The loader finds components by their type names, so they must be registered before a
        // load.
        RegisterEngineComponents();
        Device::SetScreenSize(1080, 1920);
        Scene::SetCurrent(&scene);
        EventSystem::Install(loop);
    }
    void TearDown() override {
        // The scene member is destroyed after TearDown, so the current scene is cleared first and
        // never points at a dead object.
        Scene::SetCurrent(nullptr);
        ResourceDir::TearDown();
    }
    Scene scene;
    FrameLoop loop{scene};
};

} // namespace

TEST_F(WidgetSceneFileTest, WidgetsLoadWithTheirLayoutEnumsAndReferences) {
    Write("Scenes/UI.json", kScene);
    std::string error;
    ASSERT_TRUE(SceneFile::Load("Scenes/UI", scene, &error)) << error;

    GameObject* top = scene.FindPath("/Canvas/Top");
    // Stretched across the top: the width is the canvas's 1080 plus a sizeDelta of 0. The pivot is
    // the top edge at 1920, so a height of 200 puts the bottom at 1720.
    ExpectRect(top->GetComponent<RectTransform>()->worldRect(), {0, 1720, 1080, 200});
    auto* image = top->GetComponent<Image>();
    EXPECT_EQ(image->type(), Image::Type::Filled);
    EXPECT_EQ(image->fillMethod(), Image::FillMethod::Horizontal);
    EXPECT_EQ(image->fillOrigin(), Image::Right);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(image->color(), (Color{0x20 / 255.0f, 0x40 / 255.0f, 0x80 / 255.0f, 1}));

    // The button tints the graphic it names, which shows it disabled from the start.
    auto* button = top->GetComponent<Button>();
    Graphic* icon = scene.FindPath("/Canvas/Top/Icon")->GetComponent<Image>();
    EXPECT_EQ(button->targetGraphic(), icon);
    EXPECT_EQ(icon->tint(), button->disabledColor());
    // Top has an Image of its own beside the button, but the tint goes only to the named target.
    EXPECT_EQ(image->tint(), Color::White());
    // Top's centre is (540, 1820), and the anchored offset of -300 moves the icon to x 240.
    EXPECT_EQ(scene.FindPath("/Canvas/Top/Icon")->position(), (Vec3{240, 1820, 0}));

    auto* label = scene.FindPath("/Canvas/Top/Level")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "LEVEL 3");
    EXPECT_EQ(label->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(label->fontSize(), 56);
    EXPECT_TRUE(label->bestFit());

    // Loaded out of range, the slider settles into it as it wakes, fill and all.
    auto* slider = scene.FindPath("/Canvas/Bar")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    // Bar is centred at (540, 760), so its 400 by 40 rectangle starts at (340, 740). At 10 out of
    // 10 the fill covers it all, although Fill's own sizeDelta is zero.
    ExpectRect(slider->fillRect()->worldRect(), {340, 740, 400, 40});

    // An object that has never woken is placed from its loaded rect by the next refresh.
    loop.Tick(1.0f / 60);
    // Hidden spans the canvas, so Slot's anchor is the corner (1080, 0) and its offset gives
    // (1070, 20). Its pivot is that same corner, so half its size is not subtracted.
    EXPECT_EQ(scene.FindPath("/Canvas/Hidden/Slot")->position(), (Vec3{1070, 20, 0}));
}

TEST_F(WidgetSceneFileTest, UnknownEnumNamesAreLoadErrors) {
    Write("Scenes/Bad.json", R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "L", "rect": {}, "components": [{"type": "Text", "fields": {"alignment": "Middle"}}]}]}]})");
    std::string error;
    EXPECT_FALSE(SceneFile::Load("Scenes/Bad", scene, &error));
    // The message must name the field, so that whoever edits the scene can find the bad value.
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
}
