/*
 * Starts something that finishes later, such as a win test, star flight, hint, fade or box
 * turnover, then leaves the level while it is pending. Going home is a direct call to Init, and a
 * restart is OnGame_Restart. Each test then lets enough time pass for a leftover to act and checks
 * that the new state is untouched.
 */
#include "MainLoopFixture.h"
#include "engine/widgets/Image.h"
#include "play/UI_Play_Find_Item.h"

#include <algorithm>
#include <set>

namespace {

// Leaving a level, for home or for a restart, ends everything of it.
class LeaveLevelTest : public MainLoopTest {
protected:
    UI_Play_Find_Item* Box(int i) const {
        return ui->m_Find_Tra[static_cast<size_t>(i)]->GetComponent<UI_Play_Find_Item>();
    }
    // Fills box `i` as collecting its models does: its turnover, the win test and the stars start.
    void CompleteBox(int i) {
        UI_Play_Find_Item* box = Box(i);
        // Read once before the loop, so the same kind is fed throughout even if the box changes
        // its target.
        int kind = box->targetID;
        while (!box->isFinish)
            ui->OnFindModel(kind, {});
    }
    // Every kind the level still wants sits in exactly one box or in the queue.
    void ExpectWantedKindsReachable() {
        // Multisets keep duplicates, so a kind held by both a box and the queue makes the two
        // sides differ. A box holding -1 is empty and adds nothing.
        std::multiset<int> placed(game->targetIDList.begin(), game->targetIDList.end());
        for (int k : game->boxIDList)
            if (k != -1) placed.insert(k);
        std::multiset<int> wanted;
        for (const auto& [kind, count] : game->targetNumDict)
            wanted.insert(kind);
        EXPECT_EQ(placed, wanted);
        for (size_t i = 0; i < game->boxIDList.size(); ++i)
            EXPECT_EQ(Box(static_cast<int>(i))->targetID, game->boxIDList[i]) << "box " << i;
    }
};

TEST_F(LeaveLevelTest, HomeDuringTheWinTestLeavesTheHomeScreenAtRest) {
    Start();
    Play();
    CompleteBox(0);
    Seconds(0.5f);
    ui->Init();
    Seconds(2);
    EXPECT_EQ(game->gameState, GameState::Main) << "the old win test must not set Playing";
    EXPECT_FALSE(ui->isStart);
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(1.1f);
    EXPECT_EQ(game->gameState, GameState::Pause) << "the start button works: the goals show";
    EXPECT_TRUE(Shown(ui->m_CloseFind_Btn_Obj));
}

TEST_F(LeaveLevelTest, StarsInTheAirDoNotLandOnTheNextLevel) {
    Start();
    Play();
    CompleteBox(0);
    // No frame runs after the box is filled, so its stars are still on their way when the level is
    // left.
    ui->Init();
    Seconds(1);
    EXPECT_EQ(Stage().star, 0);
    EXPECT_EQ(ui->m_StarNum_Text->text(), "0");
}

TEST_F(LeaveLevelTest, AHintShownInTheLevelDoesNotStayOnTheHomeScreen) {
    Start();
    Play();
    Click(ui->m_Hint_Btn_Obj);
    Seconds(1);
    ASSERT_TRUE(Shown(ui->m_Hint_Obj));
    ui->Init();
    EXPECT_FALSE(Shown(ui->m_Hint_Obj));
}

TEST_F(LeaveLevelTest, HomeDuringTheBackgroundFadeShowsTheHomeBackdrop) {
    Start();
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(1.2f);
    ui->Init();
    Seconds(1);
    ASSERT_TRUE(Shown(ui->m_BG_Obj));
    EXPECT_FLOAT_EQ(ui->m_BG_Obj->GetComponent<engine::Image>()->color().a, 1);
}

TEST_F(LeaveLevelTest, ARestartDuringABoxTurnoverBuildsACleanLevel) {
    // Level 16 wants four kinds for three boxes, so a turnover takes a kind from the queue.
    for (float after : {0.4f, 0.9f, 1.3f}) {
        SCOPED_TRACE(after);
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        if (!ui) Start(16);
        UserData::SetRecentLevel(16);
        ui->Init();
        Play();
        CompleteBox(0);
        Seconds(after);
        ui->OnGame_Restart();
        Seconds(3);
        // Four kinds less three boxes leaves one in the queue.
        ASSERT_EQ(game->targetIDList.size(), 1u);
        ExpectWantedKindsReachable();
        for (size_t i = 0; i < game->boxIDList.size(); ++i)
            EXPECT_FALSE(Box(static_cast<int>(i))->isFinish) << "box " << i;
    }
}

TEST_F(LeaveLevelTest, AReviveWithNothingLeftToCollectWins) {
    Start();
    Play();
    // The clock runs out before the pending win test, so the level is lost although nothing is
    // left to collect. Reviving must then win it, moving the level from 1 to 2 and no further.
    ui->curLevelTime = 0.3f;
    ClearTargets();
    ui->IsGameWin();
    Seconds(1.6f);
    ASSERT_EQ(game->gameState, GameState::Result);
    ASSERT_EQ(UserData::GetRecentLevel(), 1) << "lost to the clock before the win test";
    game->OnGame_Relive();
    Seconds(2);
    EXPECT_EQ(game->gameState, GameState::Result);
    EXPECT_EQ(UserData::GetRecentLevel(), 2) << "won once";
    EXPECT_FALSE(ui->isStart);
}

} // namespace
