/*
 * Writes one prefab as JSON, loads it as a template, instantiates it, and compares the component
 * fields with the text they came from. The fixture supplies the resource directory, the registered
 * component types and a current scene. The checks then walk from the root to its panels, covering
 * object references, enum names, numbers and flags.
 */
#include "engine/ResourceDir.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "ui/EasyAnimation_Move.h"
#include "ui/ScrollPageTool.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"

#include <string>

using namespace engine;

namespace {

class UiSceneFileTest : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        // The JSON names components by type string, so both sets are registered before a test
        // loads a template.
        RegisterEngineComponents();
        RegisterUiComponents();
        Scene::SetCurrent(&scene);
    }
    void TearDown() override {
        // The scene is a member of the fixture and dies after this call, so the global pointer is
        // cleared first and can't dangle.
        Scene::SetCurrent(nullptr);
        ResourceDir::TearDown();
    }
    Scene scene;
};

} // namespace

TEST_F(UiSceneFileTest, PanelsAndTheirAnimationsLoadFromTemplates) {
    Write("Prefabs/UIRoot.json", R"({
        "name": "UIRoot",
        "components": [{"type": "UIManager", "fields": {"Uis": ["Main", null, "Shop"]}}],
        "children": [
            {"name": "Main", "active": false, "rect": {"sizeDelta": [1080, 1920]},
             "components": [{"type": "UIAnimation", "fields": {
                 "animtype": "RotatePPZ", "rotateangle": 15, "rotatecount": 3, "panel": ".", "isloop": true}}]},
            {"name": "Shop", "active": false, "rect": {"sizeDelta": [1080, 1920]},
             "components": [{"type": "ScrollPageTool", "fields": {"uUIGrid": "Grid", "mouseDis": 80}}],
             "children": [
                 {"name": "Grid", "children": [{"name": "A"}, {"name": "B"}]},
                 {"name": "Window", "components": [{"type": "EasyAnimation_Move", "fields": {
                     "moveType": "MoveTopIn", "easetype": "OutBack", "animationTime": 0.3, "isReverse": true}}]}]}
        ]
    })");
    std::string error;
    auto tree = Template::Load("Prefabs/UIRoot", &error);
    ASSERT_TRUE(tree) << error;
    GameObject* root = Instantiate(tree);
    ASSERT_NE(root, nullptr);

    auto* manager = root->GetComponent<UIManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->Uis.size(), 3u);
    EXPECT_EQ(manager->Uis[0].Get(), root->Find("Main"));
    // The null entry keeps its slot: the list has three elements, with an empty reference at index
    // 1 between the two panels.
    EXPECT_FALSE(manager->Uis[1]);
    EXPECT_EQ(UIManager::Instance(), manager);

    auto* anim = root->Find("Main")->GetComponent<UIAnimation>();
    EXPECT_EQ(anim->animtype, AnimationType::RotatePPZ);
    EXPECT_EQ(anim->rotatecount, 3);
    // A reference written as "." resolves to the object that carries the component, here Main
    // itself.
    EXPECT_EQ(anim->panel.Get(), root->Find("Main"));
    EXPECT_TRUE(anim->isloop);

    GameObject* shop = root->Find("Shop");
    auto* pages = shop->GetComponent<ScrollPageTool>();
    // "Grid" is a child of Shop, and the reference is expected to hold that same object.
    EXPECT_EQ(pages->uUIGrid.Get(), shop->Find("Grid"));
    EXPECT_FLOAT_EQ(pages->mouseDis, 80);

    auto* move = shop->Find("Window")->GetComponent<EasyAnimation::EasyAnimation_Move>();
    EXPECT_EQ(move->moveType, EasyAnimation::Animation_MoveType::MoveTopIn);
    EXPECT_EQ(move->easetype, EasyAnimation::EaseActionMethod::OutBack);
    EXPECT_FLOAT_EQ(move->animationTime, 0.3f);
    EXPECT_TRUE(move->isReverse);
}
