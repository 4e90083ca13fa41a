/*
 * Builds small made-up levels and checks what lands on the field: grid positions, the kinds and
 * counts under each holder, the clock, and which record a level number plays. A test puts its
 * records into the shared UI_Config through SetLevels, then builds with Init, as the home screen
 * does, or with BuildLevel, which goes through OnGame_Start. Results are read from the game object
 * and from two holders, one for wanted models and one for distractors. Tests of random draws check
 * bounds, some of them over many rounds.
 */
#include "PlayFixture.h"
#include "core/StaticData.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

// Tallies in a sorted map, so a field can be compared with an expected count per kind whatever
// order its models were placed in.
std::map<int, int> Counts(const std::vector<int>& kinds) {
    std::map<int, int> c;
    for (int k : kinds)
        ++c[k];
    return c;
}

class LevelAssemblyTest : public PlayFixture {
protected:
    void SetLevels(std::vector<LevelData> levels) {
        UI_Config::levelConfig.levels = std::move(levels);
        // The special list is derived from the levels, so it has to be drawn up again after they
        // are replaced; otherwise turns past the last record would draw from the former set.
        UI_Config::OnInit_SpecialLevelList();
    }
    // Builds level L the way a restart does (the guard is clear).
    void BuildLevel(int L) {
        // The level must be in the profile before the start, because OnGame_Start takes no
        // argument and reads it from there.
        UserData::SetRecentLevel(L);
        game->OnGame_Start();
    }
    // Gives 0 when no record is held, which no record here uses as its level.
    int HeldLevel() const { return game->heldLevelData() ? game->heldLevelData()->level : 0; }
};

// Arguments are rows, columns, count and centre, with 1.5 between neighbours. Three columns give x
// = -1.5, 0, 1.5 and two rows give z = 0.75, then -0.75. Models seven and eight start a second
// layer at y = 1.5; they fill one row, so z is 0, but x still counts from the left of the full
// three columns.
TEST_F(LevelAssemblyTest, GridFillsColumnsThenRowsThenLayers) {
    game->GetModelPosList(2, 3, 8, {0, 0, 0});
    std::vector<engine::Vec3> expected = {{-1.5f, 0, 0.75f},  {0, 0, 0.75f},  {1.5f, 0, 0.75f},
                                          {-1.5f, 0, -0.75f}, {0, 0, -0.75f}, {1.5f, 0, -0.75f},
                                          {-1.5f, 1.5f, 0},   {0, 1.5f, 0}};
    ASSERT_EQ(game->modelPos_List.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(game->modelPos_List[i].x, expected[i].x) << i;
        EXPECT_EQ(game->modelPos_List[i].y, expected[i].y) << i;
        EXPECT_EQ(game->modelPos_List[i].z, expected[i].z) << i;
    }
    // A count of zero must also clear the eight positions left by the call before.
    game->GetModelPosList(2, 3, 0, {0, 0, 0});
    EXPECT_TRUE(game->modelPos_List.empty());
}

// A grid with more rows than its models fill lies centred on the rows it fills, not against the
// back wall; a level with too few models for one layer (a drawn level's 10 x 10 grid) is the case.
TEST_F(LevelAssemblyTest, APartLayerLiesCentredOnTheRowsItFills) {
    // Three models in two columns fill two of the ten rows, so the rows lie 0.75 either side of
    // the centre z = -1, at -0.25 and -1.75. Centred on all ten rows, the first would stand at -1
    // + 4.5 * 1.5 = 5.75. The lone third model keeps the left column.
    game->GetModelPosList(10, 2, 3, {0, 0, -1});
    std::vector<engine::Vec3> expected = {{-0.75f, 0, -0.25f}, {0.75f, 0, -0.25f}, {-0.75f, 0, -1.75f}};
    ASSERT_EQ(game->modelPos_List.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(game->modelPos_List[i].x, expected[i].x) << i;
        EXPECT_EQ(game->modelPos_List[i].z, expected[i].z) << i;
    }
}

TEST_F(LevelAssemblyTest, TypeZeroBuildsTheRecordsCounts) {
    // Five models each of kinds 3 and 7 are distractors and four of kind 12 are wanted. Placing a
    // model takes its position off the list, so 5 + 5 + 4 models must leave none of the 14.
    SetLevels({Record(1, 0, "3/7", "5/5", "12", "4")});
    game->Init();
    EXPECT_EQ(Counts(KindsUnder(tra->m_Model_Tra.Get())), (std::map<int, int>{{3, 5}, {7, 5}}));
    EXPECT_EQ(Counts(KindsUnder(tra->m_Target_Tra.Get())), (std::map<int, int>{{12, 4}}));
    EXPECT_EQ(game->targetNumDict, (std::map<int, int>{{12, 4}}));
    EXPECT_EQ(game->boxIDList, std::vector<int>{12});
    EXPECT_EQ(game->targetObjList.size(), 4u);
    EXPECT_TRUE(game->modelPos_List.empty()) << "14 grid positions for 14 models";
    EXPECT_EQ(game->levelTime, 101);

    // Every instance stands on its own grid position, targets flagged, distractors not.
    std::set<std::tuple<float, float, float>> seen;
    for (auto* holder : {tra->m_Model_Tra.Get(), tra->m_Target_Tra.Get()})
        for (const auto& c : holder->children()) {
            engine::Vec3 p = c->position();
            EXPECT_TRUE(seen.insert({p.x, p.y, p.z}).second);
            EXPECT_EQ(c->GetComponent<Qel_Model>()->isTarget, holder == tra->m_Target_Tra.Get());
        }
}

TEST_F(LevelAssemblyTest, TheTuningsClockPercentageScalesTheLevelsTime) {
    SetLevels({Record(1, 0, "3/7", "5/5", "12", "4")});
    StaticData::levelTimePercent = 150;
    game->Init();
    // The percentage is a static shared by all tests, so it goes back to 100 before the check; 101
    // * 150 / 100 = 151.5 is cut to 151.
    StaticData::levelTimePercent = 100;
    EXPECT_EQ(game->levelTime, 151) << "150% of 101 s, whole seconds";
}

TEST_F(LevelAssemblyTest, OtherTypesDiscardTheirTargetsAndKeepOneDistractorKind) {
    // For this type the record's own target, kind 12, is ignored. One of 3, 7 and 9 stays as the
    // distractor with its recorded 6 models, and wanted kinds come from the others with a count
    // redrawn between 1 and 12.
    SetLevels({Record(1, 2, "3/7/9", "6/6/6", "12", "4", 6, 6)});
    for (int round = 0; round < 8; ++round) {
        // Which kind stays behind is drawn afresh in each build, so several rounds are needed to
        // see different draws.
        BuildLevel(1);
        auto distractors = Counts(KindsUnder(tra->m_Model_Tra.Get()));
        ASSERT_EQ(distractors.size(), 1u);
        EXPECT_EQ(distractors.begin()->second, 6);
        int left = distractors.begin()->first;
        for (auto [kind, count] : game->targetNumDict) {
            EXPECT_NE(kind, left);
            EXPECT_TRUE(kind == 3 || kind == 7 || kind == 9) << kind;
            EXPECT_GE(count, 1);
            EXPECT_LE(count, 12);
        }
        EXPECT_EQ(game->targetNumDict.count(12), 0u);
        Frames(1);
    }
}

// One model a kind redraws each wanted count from 0 to 1, so half the kinds come out at none:
// such a kind must not take a box (it would never complete and hold back the queue).
TEST_F(LevelAssemblyTest, KindsDrawnAtNoneAreNeitherShownNorQueued) {
    // Of four kinds one stays as distractor and three are wanted, each with 0 or 1 models. All
    // three come out at none in about one round of eight, and even then the level must offer
    // something to find; 3000 rounds make that case certain in practice.
    SetLevels({Record(1, 3, "3/7/9/11", "1/1/1/1", "12", "4", 2, 2)});
    int dropped = 0, lone = 0;
    for (int round = 0; round < 3000; ++round) {
        BuildLevel(1);
        ASSERT_FALSE(game->targetNumDict.empty()) << "a level with nothing to find, round " << round;
        int wanted = 0;
        for (auto [kind, count] : game->targetNumDict) {
            ASSERT_GE(count, 1) << "kind " << kind << ", round " << round;
            wanted += count;
        }
        EXPECT_EQ(static_cast<int>(KindsUnder(tra->m_Target_Tra.Get()).size()), wanted);
        for (int kind : game->boxIDList)
            EXPECT_EQ(game->targetNumDict.count(kind), 1u);
        // Fewer than three entries left in the dictionary means that a kind drawn at none was
        // taken out.
        dropped += game->targetNumDict.size() < 3 ? 1 : 0;
        lone += wanted == 1 ? 1 : 0;
        Frames(1);
    }
    EXPECT_GT(dropped, 0);
    EXPECT_GT(lone, 0) << "the draw where every kind came out at none";
}

TEST_F(LevelAssemblyTest, RedrawnCountsBeyondTheGridStackUpwardOnFreshPositions) {
    // S + T = 9 positions, while the redrawn wanted count alone may reach 8 beside 4 distractors.
    SetLevels({Record(1, 2, "3/7", "4/4", "12", "1", 3, 3)});
    // Remembers whether some round really needed more than nine positions. Without it the test
    // could pass on small draws alone and prove nothing about stacking.
    bool overflowed = false;
    for (int round = 0; round < 12; ++round) {
        BuildLevel(1);
        int wanted = 0;
        for (auto [kind, count] : game->targetNumDict)
            wanted += count;
        EXPECT_EQ(static_cast<int>(KindsUnder(tra->m_Target_Tra.Get()).size()), wanted)
            << "every wanted model placed";
        // The one distractor kind keeps its 4 models, so six or more wanted ones run past the
        // grid: 6 + 4 = 10.
        overflowed = overflowed || wanted + 4 > 9;
        std::set<std::tuple<float, float, float>> seen;
        for (auto* holder : {tra->m_Model_Tra.Get(), tra->m_Target_Tra.Get()})
            for (const auto& c : holder->children()) {
                // Models of the round before can still hang under the holder while they await
                // destruction, and their positions may be used again by the new build.
                if (c->IsDestroying()) continue;
                engine::Vec3 p = c->position();
                EXPECT_TRUE(seen.insert({p.x, p.y, p.z}).second) << "two models on one position";
            }
        Frames(1);
    }
    EXPECT_TRUE(overflowed) << "no draw ran past the grid; pick another seed";
}

TEST_F(LevelAssemblyTest, TypeOneDrawsDistractorsAmongUnwantedKinds) {
    // The record names only kinds 1 and 2 as distractors, yet ten kinds appear: the 10 + 10 models
    // are shared out among kinds drawn from those not wanted, here any but 5 and 6.
    SetLevels({Record(1, 1, "1/2", "10/10", "5/6", "2/2")});
    game->Init();
    auto distractors = Counts(KindsUnder(tra->m_Model_Tra.Get()));
    EXPECT_EQ(distractors.size(), 10u) << "ten of the twelve kinds not wanted";
    for (auto [kind, count] : distractors) {
        EXPECT_NE(kind, 5);
        EXPECT_NE(kind, 6);
        EXPECT_EQ(count, 2) << "20 / 10 each";
    }
}

TEST_F(LevelAssemblyTest, TypeFourDrawsKindsAndCountsWithoutDistractors) {
    // The kind and count lists stay empty because this type takes only the number of kinds,
    // modelTypes, from the record and draws the rest, 3 to 6 models a kind.
    LevelData d = Record(1, 4, "", "", "", "", 0, 0);
    d.modelTypes = 5;
    SetLevels({d});
    game->Init();
    EXPECT_TRUE(KindsUnder(tra->m_Model_Tra.Get()).empty());
    ASSERT_EQ(game->targetNumDict.size(), 5u);
    auto onField = Counts(KindsUnder(tra->m_Target_Tra.Get()));
    for (auto [kind, count] : game->targetNumDict) {
        EXPECT_GE(count, 3);
        EXPECT_LT(count, 7);
        EXPECT_EQ(onField[kind], count);
    }
}

TEST_F(LevelAssemblyTest, LevelsPastTheFileReplayTheHeldRecordBetweenSpecialTurns) {
    // Records 1..3 with 2 a special one; N = 3, special turns come at 6, 9, ...
    SetLevels({Record(1, 10, "1", "2", "5", "1"), Record(2, 0, "2", "2", "6", "1"),
               Record(3, 10, "3", "2", "7", "1")});
    // Building level 3 first gives the game a record to hold; levels 4 and 5 then replay it.
    BuildLevel(3);
    EXPECT_EQ(HeldLevel(), 3);
    BuildLevel(4);
    EXPECT_EQ(HeldLevel(), 3) << "N + 1 keeps the record of the previous level";
    BuildLevel(5);
    EXPECT_EQ(HeldLevel(), 3);
    BuildLevel(6);
    EXPECT_EQ(HeldLevel(), 2) << "N + 3 is a special turn";
    EXPECT_EQ(game->curLevel, 6);
    // Changed in place, without drawing up the special list again. Level 6 must keep the time 102
    // it already holds, while level 9, the next special turn, draws again and finds 77. Record 2
    // is the only special one, so the draw has one possible result.
    UI_Config::levelConfig.levels[1].levelTime = 77; // a redraw would show the new value
    BuildLevel(6);
    EXPECT_EQ(game->levelTime, 102) << "a rebuild of the same special level keeps its record";
    BuildLevel(9);
    EXPECT_EQ(game->curLevel, 9);
    EXPECT_EQ(game->levelTime, 77);
}

TEST_F(LevelAssemblyTest, WithoutSpecialsEveryLevelPastTheFileRebuildsTheHeldRecord) {
    SetLevels({Record(1, 10, "1", "2", "5", "1"), Record(2, 10, "2", "2", "6", "1")});
    BuildLevel(2);
    // With two records, level 5 is N + 3 and would be a special turn; as the special list is
    // empty, it too must keep record 2. The level number itself still moves on.
    for (int L : {3, 4, 5, 6}) {
        BuildLevel(L);
        EXPECT_EQ(HeldLevel(), 2) << L;
        EXPECT_EQ(game->level, L);
    }
}

TEST_F(LevelAssemblyTest, FirstBuildPastTheFileStillHoldsARecord) {
    SetLevels({Record(1, 10, "1", "2", "5", "1"), Record(2, 0, "2", "2", "6", "1"),
               Record(3, 10, "3", "2", "7", "1")});
    // Level 4 is no special turn, but nothing has been built before it, so there is no held record
    // to replay and the special list has to supply one.
    BuildLevel(4);
    EXPECT_EQ(HeldLevel(), 2) << "drawn from the special list";
    EXPECT_FALSE(KindsUnder(tra->m_Target_Tra.Get()).empty());
}

TEST_F(LevelAssemblyTest, FirstBuildPastAFileWithoutSpecialsTakesTheLastRecord) {
    SetLevels({Record(1, 10, "1", "2", "5", "1"), Record(2, 10, "2", "2", "6", "1")});
    // Neither a held record nor a special one exists here, so record 2, the last, is the final
    // fallback.
    BuildLevel(7);
    EXPECT_EQ(HeldLevel(), 2);
}

TEST_F(LevelAssemblyTest, StartAfterTheHomeScreenPlaysTheFieldItBuilt) {
    SetLevels({Record(1, 10, "1/2", "3/3", "5", "2")});
    game->Init();
    // These pointers are only compared, never followed, since the restart below discards the
    // objects they name.
    std::vector<engine::GameObject*> built;
    for (const auto& c : tra->m_Target_Tra->children())
        built.push_back(c.get());
    game->OnGame_Start();
    EXPECT_EQ(game->gameState, GameState::Playing);
    ASSERT_EQ(tra->m_Target_Tra->childCount(), 2);
    EXPECT_EQ(tra->m_Target_Tra->GetChild(0), built[0]) << "the start does not rebuild";

    game->OnGame_Start(); // a restart from the pause panel
    Frames(1);
    ASSERT_EQ(tra->m_Target_Tra->childCount(), 2);
    EXPECT_NE(tra->m_Target_Tra->GetChild(0), built[0]);
}

TEST_F(LevelAssemblyTest, ModelInitScalesByTheTemplateScale) {
    engine::GameObject* holder = Make("Holder");
    engine::GameObject* g = Make("Model", nullptr);
    // The uneven scale shows which axis counts: the result is 2 * 1.2 = 2.4 on all three axes, so
    // the template's y of 3 is replaced rather than scaled to 3.6.
    g->SetLocalScale({2, 3, 2});
    auto* m = g->AddComponent<Qel_Model>();
    m->Init(4, false, {1, 2, 3}, holder, 1.2f);
    EXPECT_FLOAT_EQ(g->localScale().x, 2.4f);
    EXPECT_FLOAT_EQ(g->localScale().y, 2.4f);
    EXPECT_FLOAT_EQ(g->localScale().z, 2.4f);
    EXPECT_EQ(g->layer(), engine::Layers::NameToLayer("Model"));
    EXPECT_EQ(g->parent(), tra->m_Model_Tra.Get()) << "a non-target is kept with the distractors";
}

} // namespace

// Two ways to pass the bounds: a huge model count, and a huge row count that would overflow an int
// once doubled. The refusal must come before any position or model is made, and must name the
// level in the log.
TEST_F(LevelAssemblyTest, ARecordPastTheLevelBoundsIsRefusedAndBuildsNothing) {
    LevelData huge = Record(1, 0, "3/7", "999999999/5", "12", "4");
    LevelData wide = Record(1, 2, "3/7", "5/5", "", "");
    wide.modelRow = 2'000'000'000;
    for (const LevelData& d : {huge, wide}) {
        SetLevels({d});
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        BuildLevel(1);
        // Capture is switched off before the checks so that a failure cannot leave it on for later
        // tests; the captured text stays readable.
        engine::Log::SetCapture(false);
        EXPECT_TRUE(KindsUnder(tra->m_Model_Tra.Get()).empty());
        EXPECT_TRUE(KindsUnder(tra->m_Target_Tra.Get()).empty());
        EXPECT_TRUE(game->modelPos_List.empty());
        EXPECT_NE(engine::Log::Captured().find("level 1 refused"), std::string::npos)
            << engine::Log::Captured();
    }
}
