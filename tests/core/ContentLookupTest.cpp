/*
 * Checks how UI_Config finds records in its static tables and how it draws random model kinds from
 * them. The fixture tests either read the shipped content or replace a table with a few records
 * made by Level and Model, then call a lookup and compare the answer. The last test does without
 * the fixture and builds its own scene, because it watches what happens when the component is
 * switched on.
 */
#include "CoreFixture.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <set>

namespace {

LevelData Level(int level, int type, int mode = 1) {
    LevelData d;
    d.level = level;
    d.type = type;
    d.mode = mode;
    return d;
}

ModelData Model(int id) {
    ModelData m;
    m.id = id;
    return m;
}

} // namespace

// Each test's root reloads the shipped files, so tests may replace the records freely.
class ContentLookup : public CoreTest {};

TEST_F(ContentLookup, StartUpReadsTheShippedContent) {
    EXPECT_GE(UI_Config::levelConfig.levels.size(), 60u);
    EXPECT_GE(UI_Config::modelConfig.model.size(), 30u);
    EXPECT_GE(UI_Config::nameConfig.names.size(), 100u);
    EXPECT_FALSE(UI_Config::handConfig.hands.empty());
    EXPECT_FALSE(UI_Config::shopConfig.freejewel.empty());
    EXPECT_EQ(UI_Config::signInConfig.signin.size(), 7u);
    ASSERT_NE(UI_Config::GetModelData(1), nullptr);
    EXPECT_EQ(UI_Config::GetModelData(1)->prefab, "Prefabs/Models/Duck");
    EXPECT_FALSE(UI_Config::specialLevelList.empty());
    // Each listed number is looked up again to confirm that the list holds only levels of type 0.
    for (int level : UI_Config::specialLevelList)
        EXPECT_EQ(UI_Config::GetLevelData(level, 1)->type, 0);
}

TEST_F(ContentLookup, LookupsTakeTheFirstMatchInFileOrder) {
    // Two records share level 2. The first has mode 7, so a lookup that compared modes would skip
    // it and answer type 3 instead of 1.
    UI_Config::levelConfig.levels = {Level(1, 10), Level(2, 1, 7), Level(2, 3, 1)};
    UI_Config::modelConfig.model = {Model(4), Model(4), Model(9)};
    UI_Config::modelConfig.model[0].sprite = "first";
    ASSERT_NE(UI_Config::GetLevelData(2, 1), nullptr);
    EXPECT_EQ(UI_Config::GetLevelData(2, 1)->type, 1); // mode is not compared
    EXPECT_EQ(UI_Config::GetLevelData(3, 1), nullptr);
    EXPECT_EQ(UI_Config::GetModelData(4)->sprite, "first");
    EXPECT_EQ(UI_Config::GetModelData(5), nullptr);
    EXPECT_EQ(UI_Config::GetSignInData(99), nullptr);
    EXPECT_EQ(UI_Config::GetSignInData(0)->id, 0);
}

TEST_F(ContentLookup, RepeatableLevelsKeepFileOrder) {
    UI_Config::levelConfig.levels = {Level(1, 10), Level(2, 0), Level(3, 1),
                                     Level(7, 0),  Level(4, 4), Level(5, 0)};
    // The list must follow the records and not be sorted, hence 2, 7, 5. The second call, with no
    // levels left, shows that the list is rebuilt and not added to.
    UI_Config::OnInit_SpecialLevelList();
    EXPECT_EQ(UI_Config::specialLevelList, (std::vector<int>{2, 7, 5}));
    UI_Config::levelConfig.levels.clear();
    UI_Config::OnInit_SpecialLevelList();
    EXPECT_TRUE(UI_Config::specialLevelList.empty());
}

TEST_F(ContentLookup, RandomFillerKindsAreDistinctAndNeverExcluded) {
    UI_Config::modelConfig.model = {Model(1), Model(2), Model(3), Model(4), Model(5), Model(6)};
    // The stale entry 42 must be gone after the first draw, since the result has to hold exactly
    // three kinds.
    std::vector<ModelData> picked{Model(42)};
    std::set<int> seen;
    // Excluding 2 and 5 leaves four candidates for three places. Over 200 rounds each of them
    // should turn up, which the set of seen ids confirms.
    for (int round = 0; round < 200; ++round) {
        UI_Config::GetRandomModelDataList({2, 5}, picked, 3);
        ASSERT_EQ(picked.size(), 3u);
        std::set<int> ids;
        for (const ModelData& m : picked) {
            EXPECT_NE(m.id, 2);
            EXPECT_NE(m.id, 5);
            ids.insert(m.id);
            seen.insert(m.id);
        }
        EXPECT_EQ(ids.size(), 3u);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4, 6})); // the last candidate is drawn too

    // Asking for more than there are gives every candidate once; zero or a negative count gives an
    // empty list.
    UI_Config::GetRandomModelDataList({2, 5}, picked, 10);
    std::vector<int> all;
    for (const ModelData& m : picked)
        all.push_back(m.id);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 3, 4, 6}));
    UI_Config::GetRandomModelDataList({}, picked, 0);
    EXPECT_TRUE(picked.empty());
    UI_Config::GetRandomModelDataList({}, picked, -3);
    EXPECT_TRUE(picked.empty());
}

TEST_F(ContentLookup, RandomWantedKindsStopAtTheDistinctIds) {
    // Id 7 occurs twice, so four records hold only three distinct ids. A request for 10 must end
    // at those three and not search on for ever.
    UI_Config::modelConfig.model = {Model(7), Model(8), Model(7), Model(9)};
    std::vector<int> ids{1, 2};
    UI_Config::GetRandomTargetDataList(ids, 2);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    UI_Config::GetRandomTargetDataList(ids, 10);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{7, 8, 9}));
    UI_Config::modelConfig.model.clear();
    UI_Config::GetRandomTargetDataList(ids, 3);
    EXPECT_TRUE(ids.empty());
}

TEST(FieldOfViewAtStartUp, TheMainCameraSeesMoreOnATallScreen) {
    engine::Scene scene;
    engine::Scene::SetCurrent(&scene);
    engine::Device::SetScreenSize(1080, 1920);
    auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = scene.CreateObject("UI_Config");
    // The object is switched off while the component is added and its camera assigned. Switching
    // it on afterwards lets the start-up code find MainCamera already set, along with the screen
    // size chosen above.
    root->SetActive(false);
    auto* config = root->AddComponent<UI_Config>();
    config->MainCamera = camera;
    root->SetActive(true);
    EXPECT_NEAR(camera->fieldOfView(), 68.96f, 0.01f);
}
