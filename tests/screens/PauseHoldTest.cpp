#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "play/UI_Play_Find_Item.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_NoviceGuide.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Top.h"

namespace {

// A panel that pauses the level holds it: a timed sequence started before the pause waits for
// the resume instead of setting Playing under the panel, and the clock stands still.
class PauseHoldTest : public MainLoopTest {
protected:
    // Fills box `i` as collecting its models does: its turnover, the win test and the stars start.
    void CompleteBox(int i) {
        auto* box = ui->m_Find_Tra[static_cast<size_t>(i)]->GetComponent<UI_Play_Find_Item>();
        int kind = box->targetID;
        while (!box->isFinish)
            ui->OnFindModel(kind, {});
    }
    void Pause() {
        Click(ui->m_Pause_Btn_Obj);
        ASSERT_TRUE(Open(UIID::UI_Pause));
    }
    void Resume() { Click(UI_Pause::instance->m_Close_Btn_Obj); }
    // Over `seconds` the level stays paused and its clock where it was.
    void ExpectHeld(float seconds) {
        float left = ui->curLevelTime;
        Seconds(seconds);
        EXPECT_EQ(game->gameState, GameState::Pause);
        EXPECT_FLOAT_EQ(ui->curLevelTime, left) << "the clock stands still";
    }
};

TEST_F(PauseHoldTest, ThePauseRightAfterTheGoalListClosesHolds) {
    Start();
    Click(ui->m_StartGame_Btn_Obj);
    RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeSelf(); });
    Click(ui->m_CloseFind_Btn_Obj);
    Seconds(0.05f);
    Pause();
    ExpectHeld(2);
    Resume();
    Seconds(0.2f);
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_TRUE(ui->isStart) << "the level goes on after the resume";
}

TEST_F(PauseHoldTest, ThePauseRightAfterABoxCompletesHolds) {
    Start(3);
    Play();
    CompleteBox(0);
    Pause();
    ExpectHeld(3);
    Resume();
    Seconds(2);
    EXPECT_EQ(game->gameState, GameState::Playing) << "the box's turnover goes on after the resume";
}

TEST_F(PauseHoldTest, TheWinWaitsForTheResume) {
    Start();
    Play();
    ClearTargets();
    ui->IsGameWin();
    Seconds(0.5f);
    Pause();
    ExpectHeld(3);
    EXPECT_FALSE(Open(UIID::UI_Win));
    EXPECT_EQ(UserData::GetRecentLevel(), 1);
    Resume();
    RunUntil([] { return Open(UIID::UI_Win); });
    ASSERT_TRUE(Open(UIID::UI_Win));
    EXPECT_FALSE(Open(UIID::UI_Pause));
    Click(UI_Win::instance->m_DrawStar_Btn_Obj);
    RunUntil([this] { return game->gameState == GameState::Main; });
    EXPECT_FALSE(Open(UIID::UI_Pause));
    EXPECT_TRUE(Open(UIID::UI_Top));
}

TEST_F(PauseHoldTest, ThePropPurchaseRightAfterABoxCompletesHolds) {
    Start(31);
    Play();
    UserData::SetHintNum(0);
    CompleteBox(0);
    Click(ui->m_Hint_Btn_Obj);
    ASSERT_TRUE(Open(UIID::UI_BuyProp));
    ExpectHeld(3);
    Click(UIManager::GetUi(UIID::UI_BuyProp)->GetComponent<UI_BuyProp>()->m_Close_Btn_Obj);
    Seconds(1);
    EXPECT_EQ(game->gameState, GameState::Playing);
}

TEST_F(PauseHoldTest, TheGuideGivesBackTheStateItFound) {
    Start();
    engine::GameObject* panel = UIManager::OpenUI(UIID::UI_NoviceGuide, UIID::UI_None);
    ASSERT_TRUE(panel);
    auto* guide = panel->GetComponent<UI_NoviceGuide>();
    guide->Init(0);
    Click(guide->m_Close_Btn_Obj);
    EXPECT_EQ(game->gameState, GameState::Main) << "opened on the home screen";
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(ui->m_CloseFind_Btn_Obj)) << "the start button works";
}

// Home closes every panel the level left open and leaves the home screen live.
TEST_F(PauseHoldTest, HomeClosesThePanelsOfTheLevel) {
    for (UIID id : {UIID::UI_Pause, UIID::UI_BuyProp, UIID::UI_Relive}) {
        SCOPED_TRACE(UIIDName(id));
        if (!ui) Start(31);
        Play();
        UIManager::OpenUI(id, UIID::UI_None);
        ui->Init();
        Seconds(0.1f);
        EXPECT_FALSE(Open(id));
        EXPECT_EQ(game->gameState, GameState::Main);
        EXPECT_TRUE(Open(UIID::UI_Top));
    }
}

} // namespace
