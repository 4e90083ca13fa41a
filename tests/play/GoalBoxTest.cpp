/*
 * Checks the goal boxes from the field build to the win or loss: which kinds they show, how a
 * completed box slides away and takes the next queued kind, and where collected models and stars
 * go. Level() builds from a single record, then Collect() moves a target into its box and reports
 * the find, which may start a turnover. Kinds on show are in game->boxIDList, with -1 for a slot
 * that has none, and waiting kinds are in game->targetIDList. Turnovers, drops and flights take
 * time, so the tests step with Seconds() to moments around an expected change.
 */
#include "PlayFixture.h"
#include "engine/scene/Template.h"

#include <string>

namespace {

class GoalBoxTest : public PlayFixture {
protected:
    UI_Play_Find_Item* Item(int i) const {
        return ui->m_Find_Tra[static_cast<size_t>(i)]->GetComponent<UI_Play_Find_Item>();
    }
    engine::GameObject* Collected(int i) const { return tra->m_BoxModel_Tra[static_cast<size_t>(i)].Get(); }

    // A level wanting `kinds`, `perKind` models each, with the boxes shown.
    void Level(const std::vector<int>& kinds, int perKind) {
        // The record takes its lists joined by slashes: kinds {1, 2} with perKind 2 give ids "1/2"
        // and nums "2/2".
        std::string ids, nums;
        for (int k : kinds) {
            ids += (ids.empty() ? "" : "/") + std::to_string(k);
            nums += (nums.empty() ? "" : "/") + std::to_string(perKind);
        }
        UI_Config::levelConfig.levels = {Record(1, 10, "1", "1", ids, nums, 6, 6)};
        // Init builds the field and fills boxIDList, so it runs before the boxes are set up. The
        // first OnGame_Start after it plays that field without building another.
        game->Init();
        ui->OnInit_FindList();
        game->OnGame_Start();
        ui->curLevelTime = static_cast<float>(game->levelTime);
        ui->isStart = true;
    }

    // Collects one target model of `kind` as a good release does.
    void Collect(int kind) {
        for (const auto& c : tra->m_Target_Tra->children()) {
            auto* m = c->GetComponent<Qel_Model>();
            if (m->modelID != kind || !m->isTarget) continue;
            // The move must come before the report: the report can complete the box and set its
            // slot to -1, and a model whose kind no box shows stays on the field. The return ends
            // the loop because the move changes the child list being walked.
            m->OnDestroyModel();
            ui->OnFindModel(kind, {});
            return;
        }
        FAIL() << "no target of kind " << kind;
    }
};

// One expected layout: xs lists the shown boxes from left to right, so its size is also their
// number; queued counts the kinds left waiting.
struct LayoutCase {
    int kinds;
    std::vector<float> xs;
    size_t queued;
};

TEST_F(GoalBoxTest, BoxesAreCentredAndTakeTheFrontOfTheQueue) {
    // Boxes stand 2 apart around x = 0, so three give -2, 0, 2 and two give -1, 1. The cases
    // shrink, so later rounds must also hide boxes that an earlier round showed.
    for (const LayoutCase& c :
         {LayoutCase{5, {-2, 0, 2}, 2}, LayoutCase{2, {-1, 1}, 0}, LayoutCase{1, {0}, 0}}) {
        std::vector<int> kinds;
        for (int k = 1; k <= c.kinds; ++k)
            kinds.push_back(k);
        Level(kinds, 1);
        ASSERT_EQ(game->boxIDList.size(), c.xs.size()) << c.kinds;
        EXPECT_EQ(game->targetIDList.size(), c.queued);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(game->boxIDList[i], static_cast<int>(i) + 1);
            EXPECT_FLOAT_EQ(Item(static_cast<int>(i))->startPos.x, c.xs[i]) << c.kinds << " kinds, box " << i;
            EXPECT_TRUE(ui->m_Find_Tra[i]->activeSelf());
            EXPECT_EQ(Item(static_cast<int>(i))->BoxBody()->localPosition().z, -12);
        }
        for (size_t i = c.xs.size(); i < kBoxes; ++i)
            EXPECT_FALSE(ui->m_Find_Tra[i]->activeSelf());
        Frames(1);
    }
}

TEST_F(GoalBoxTest, CompletedBoxesTakeTheQueuedKindsInTurn) {
    Level({1, 2, 3, 4, 5}, 1);
    EXPECT_EQ(game->targetIDList, (std::vector<int>{4, 5}));
    // Kind 2 sits in slot 1 and wants a single model, so this completes the box at once; its
    // dictionary entry is erased, not left at zero.
    Collect(2);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{1, -1, 3}));
    EXPECT_EQ(game->curProblemNum, 1);
    EXPECT_EQ(game->targetNumDict.count(2), 0u);
    EXPECT_TRUE(Item(1)->m_TickImg_Obj->activeSelf());

    Seconds(0.6f);
    EXPECT_EQ(game->gameState, GameState::Pause) << "the box slides away with play paused";
    // Now 1.5 s after the collection. The front of the queue, 4, goes into the slot that was
    // freed, so the other boxes keep their places.
    Seconds(0.9f);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{1, 4, 3})) << "about 1.4 s later";
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_EQ(Item(1)->targetID, 4);
    EXPECT_EQ(Item(1)->BoxBody()->localPosition().z, -12) << "back at its place";

    Collect(3);
    Seconds(1.5f);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{1, 4, 5}));
    EXPECT_TRUE(game->targetIDList.empty());

    // The queue is empty by now, so the slot keeps -1 and the body stays at the far end of its
    // slide, z = 1 against -12 at rest.
    Collect(1);
    Seconds(1.5f);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{-1, 4, 5})) << "nothing left to take";
    EXPECT_FLOAT_EQ(Item(0)->BoxBody()->localPosition().z, 1) << "slid away for good";
}

TEST_F(GoalBoxTest, TwoBoxesTurningOverTogetherEachRunTheirOwnSequence) {
    Level({1, 2, 3, 4, 5}, 1);
    Collect(1);
    Seconds(0.3f);
    Collect(2);
    // This is 1.35 s after the first collection and 1.05 s after the second. Play resumes before a
    // slot is refilled, so both still read -1; 0.4 s later both turnovers are over and have taken
    // 4 and 5 in the order they began.
    Seconds(1.05f);
    EXPECT_EQ(game->gameState, GameState::Playing) << "the first sequence resumes play";
    float z = Item(1)->BoxBody()->localPosition().z;
    EXPECT_GT(z, -12) << "while the second box is still away";
    EXPECT_EQ(game->boxIDList, (std::vector<int>{-1, -1, 3}));
    Seconds(0.4f);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{4, 5, 3}));
}

TEST_F(GoalBoxTest, ABoxWantingNoneNeverCompletesYetTheLevelEnds) {
    // Written out by hand because Level() gives its kinds one common count, while here kind 1
    // wants none and kind 2 wants one. The win must not wait for box 0, which stays open.
    UI_Config::levelConfig.levels = {Record(1, 10, "3", "1", "1/2", "0/1", 6, 6)};
    game->Init();
    ui->OnInit_FindList();
    game->OnGame_Start();
    ui->curLevelTime = static_cast<float>(game->levelTime);
    ui->isStart = true;
    Collect(2);
    Seconds(1.6f);
    EXPECT_EQ(game->boxIDList, (std::vector<int>{1, -1}));
    EXPECT_EQ(game->gameState, GameState::Result);
}

TEST_F(GoalBoxTest, AFullBoxDropsItsOldestModelHalfASecondLater) {
    // Five are wanted, so the four collections below leave the box incomplete and no turnover
    // mixes in.
    Level({1}, 5);
    Collect(1);
    engine::GameObject* first = Collected(0)->GetChild(0);
    Collect(1);
    engine::GameObject* second = Collected(0)->GetChild(1);
    Collect(1);
    EXPECT_EQ(Collected(0)->childCount(), 3);
    // The checks at 0.4 s and 0.6 s bracket the half second: the third arrival makes three models,
    // and the oldest, at index 0, is gone by the second check.
    Seconds(0.4f);
    EXPECT_EQ(Collected(0)->GetChild(0), first);
    Seconds(0.2f);
    EXPECT_EQ(Collected(0)->childCount(), 2);
    EXPECT_EQ(Collected(0)->GetChild(0), second);
    Collect(1);
    Seconds(0.6f);
    EXPECT_EQ(Collected(0)->childCount(), 2);
    EXPECT_NE(Collected(0)->GetChild(0), second);
}

TEST_F(GoalBoxTest, ACollectedModelFliesToItsBoxAndCannotBePickedAgain) {
    Level({1, 2}, 2);
    auto* m = tra->m_Target_Tra->GetChild(0)->GetComponent<Qel_Model>();
    int kind = m->modelID;
    m->OnDestroyModel();
    EXPECT_EQ(m->gameObject()->parent(), Collected(kind - 1));
    EXPECT_FALSE(m->isTarget);
    // The collider stays on, so it is the cleared isTarget that keeps the model from being picked
    // again.
    EXPECT_TRUE(m->IsColliderEnabled());
    Seconds(0.6f);
    engine::Vec3 at = m->gameObject()->position(), box = Collected(kind - 1)->position();
    EXPECT_NEAR(at.x, box.x, 1e-3);
    EXPECT_NEAR(at.y, box.y, 1e-3) << "held still in the box, not falling";
    EXPECT_NEAR(at.z, box.z, 1e-3);
}

TEST_F(GoalBoxTest, AFlightToTheBoxDoesNotShoveTheHeap) {
    Level({1}, 1);
    auto* m = tra->m_Target_Tra->GetChild(0)->GetComponent<Qel_Model>();
    engine::Vec3 from = m->gameObject()->position(), to = Collected(0)->position();
    engine::GameObject* bystander = Make("Bystander", tra->m_Model_Tra.Get());
    bystander->SetLayer(engine::Layers::NameToLayer("Model"));
    // Half way along the flight and 0.4 higher, so a straight path passes within 0.4 of the
    // centre, inside the 0.5 radius. Gravity is off, so a shift would have to come from a push.
    bystander->SetPosition(engine::Vec3::Lerp(from, to, 0.5f) + engine::Vec3{0, 0.4f, 0});
    bystander->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    bystander->AddComponent<engine::Rigidbody>()->useGravity = false;
    engine::Vec3 before = bystander->position();
    m->OnDestroyModel();
    Seconds(0.6f);
    EXPECT_LT(engine::Vec3::Distance(bystander->position(), before), 1e-3f);
}

TEST_F(GoalBoxTest, AModelOfAKindNoBoxShowsStaysWhereItIs) {
    Level({1, 2, 3, 4}, 1);
    Qel_Model* queued = nullptr;
    for (const auto& c : tra->m_Target_Tra->children())
        if (c->GetComponent<Qel_Model>()->modelID == 4) queued = c->GetComponent<Qel_Model>();
    ASSERT_NE(queued, nullptr);
    queued->OnDestroyModel();
    EXPECT_EQ(queued->gameObject()->parent(), tra->m_Target_Tra.Get());
}

TEST_F(GoalBoxTest, EachCollectedModelSendsAStarToTheCounter) {
    engine::GameObject* counter = Make("StarCounter", ui->gameObject());
    Make("Icon", counter);
    Make("Target", counter)->SetPosition({900, 1800, 0});
    ui->m_Star_Obj = counter;
    game->m_AddStar_Obj = engine::Template::Load("Prefabs/Play/StarFlight");
    ASSERT_TRUE(game->m_AddStar_Obj);
    UI_Config::Instance()->stageCache->star = 4;
    Level({1}, 2);
    Collect(1);
    EXPECT_EQ(ui->gameObject()->childCount(), 3) << "marker, counter and one star";
    // At 0.1 s the star is still on its way; by 0.3 s it has arrived, and the count rises then,
    // not at the collection.
    Seconds(0.1f);
    EXPECT_EQ(UI_Config::Instance()->stageCache->star, 4);
    Seconds(0.2f);
    EXPECT_EQ(UI_Config::Instance()->stageCache->star, 5);
    EXPECT_EQ(ui->gameObject()->childCount(), 2) << "the star is gone";
}

TEST_F(GoalBoxTest, TheLastCollectionWinsAfterTheTest) {
    Level({1}, 1);
    Collect(1);
    Seconds(1.0f);
    EXPECT_NE(game->gameState, GameState::Result);
    Seconds(0.6f);
    EXPECT_EQ(game->gameState, GameState::Result);
    EXPECT_FALSE(ui->isStart);
}

TEST_F(GoalBoxTest, ALevelLostWhileItsLastBoxTurnsOverStaysLost) {
    struct Case {
        std::vector<int> kinds;
        int collect;
    };
    // The last model itself, and a box that completes with targets left on the field.
    for (const Case& c : {Case{{1}, 1}, Case{{1, 2}, 1}}) {
        SCOPED_TRACE(c.kinds.size());
        // A win ends in Result too, so the saved level is what tells a loss from a win.
        UserData::SetRecentLevel(1);
        Level(c.kinds, 1);
        // Set after Level(), which fills the clock. The 0.2 s run out well inside the turnover of
        // about 1.4 s, and neither its return to play nor a pending win may replace the loss in
        // the 2 s that follow.
        ui->curLevelTime = 0.2f;
        Collect(c.collect);
        Seconds(2.0f);
        EXPECT_EQ(game->gameState, GameState::Result);
        EXPECT_EQ(UserData::GetRecentLevel(), 1) << "the clock ran out first";
    }
}

TEST_F(GoalBoxTest, MagnetExitLeavesAtOnceAndParksTheModelShrunk) {
    Level({1}, 1);
    Qel_Model* d = tra->m_Model_Tra->GetChild(0)->GetComponent<Qel_Model>();
    d->OnMagnet({5, 3, 0});
    EXPECT_EQ(d->gameObject()->parent(), tra->m_DestroyModel_Tra.Get());
    EXPECT_FALSE(d->IsColliderEnabled());
    // The model is at the pole by 0.35 s; by 0.6 s it is back among the distractors, at scale 0
    // and still without a collider.
    Seconds(0.35f);
    EXPECT_NEAR(d->gameObject()->position().x, 5, 1e-3);
    Seconds(0.25f);
    EXPECT_EQ(d->gameObject()->parent(), tra->m_Model_Tra.Get());
    EXPECT_NEAR(d->gameObject()->localScale().x, 0, 1e-6);
    EXPECT_FALSE(d->IsColliderEnabled());
}

TEST_F(GoalBoxTest, ABuildClearsTheFieldButNotTheBoxes) {
    Level({1, 2}, 2);
    Collect(1);
    // This second start rebuilds, as the first one used up the field from Init: two kinds of two
    // give 4 fresh targets, while the box keeps the model it holds.
    game->OnGame_Start();
    Frames(1);
    EXPECT_EQ(Collected(0)->childCount(), 1) << "a box empties when it takes a kind";
    EXPECT_EQ(tra->m_Target_Tra->childCount(), 4);
    ui->OnInit_FindList();
    Frames(1);
    EXPECT_EQ(Collected(0)->childCount(), 0);
}

} // namespace
