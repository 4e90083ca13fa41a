/*
 * Checks that gold, energy, hints and stars move once for one action, by setting a known balance,
 * pressing buttons through the fixture and comparing the balance afterwards. The double-tap cases
 * run once for each gap in the suite's value list, while the video and win-star cases are plain
 * fixtures over the same scene. Most balances are set high enough to pay twice, because a second
 * charge could not show if the gold had already run out. Anything read as a baseline is read after
 * the steps that may change it, such as winning or starting the level.
 */
#include "MainLoopFixture.h"
#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "screens/UI_AddPower.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Rank.h"
#include "screens/UI_Top.h"

#include <string>

namespace {

// A second tap on a panel that is closing, 0.05 to 0.3 s after the first: the panel takes no
// presses while it closes, so the first tap's action is the only one.
class DoubleTapTest : public MainLoopTest, public ::testing::WithParamInterface<float> {
protected:
    // The gap is run as whole frames at 60 per second, so 0.05, 0.15 and 0.3 s become 3, 9 and 18
    // frames between the taps.
    void TapTwice(const engine::Handle<engine::GameObject>& first,
                  const engine::Handle<engine::GameObject>& second) {
        Click(first);
        Seconds(GetParam());
        Click(second);
    }
    // Open treats a null from GetUi as closed, but PanelOf dereferences it, so the press that
    // opens the panel must come first.
    static engine::GameObject* Panel(UIID id) { return UIManager::GetUi(id); }
    template <class T> static T* PanelOf(UIID id) { return Panel(id)->GetComponent<T>(); }
};

TEST_P(DoubleTapTest, BuyingAPropPackOnce) {
    Start(31);
    Play();
    // Gold for three packs leaves the second tap affordable: one purchase leaves two prices, a
    // double one would leave only one.
    UserData::SetGold(3 * StaticData::buyPrice_Hint);
    // With no hints in stock the hint button offers the pack instead of spending a hint.
    UserData::SetHintNum(0);
    Click(ui->m_Hint_Btn_Obj);
    auto* buy = PanelOf<UI_BuyProp>(UIID::UI_BuyProp);
    TapTwice(buy->m_Buy_Btn_Obj, buy->m_Buy_Btn_Obj);
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), 2 * StaticData::buyPrice_Hint);
    EXPECT_EQ(UserData::GetHintNum(), StaticData::buyNum_Hint);
}

TEST_P(DoubleTapTest, BuyingEnergyOnceAndNotAgainFromTheBarBeforeItLands) {
    Start();
    UserData::SetPower(0);
    UserData::SetGold(2 * StaticData::buyPowerPrice);
    UI_Top::instance->Init();
    Click(UI_Top::instance->m_AddPower_Btn_Obj);
    auto* add = PanelOf<UI_AddPower>(UIID::UI_AddPower);
    TapTwice(add->m_BuyPower_Btn_Obj, add->m_BuyPower_Btn_Obj);
    // The bar's energy button, pressed before the bought energy's flight lands.
    Click(UI_Top::instance->m_AddPower_Btn_Obj);
    // The bar may or may not open the panel at this moment. If it does, buying is tried again, and
    // the checks below still demand a single charge.
    if (Open(UIID::UI_AddPower)) Click(add->m_BuyPower_Btn_Obj);
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), StaticData::buyPowerPrice);
    EXPECT_EQ(UserData::GetPower(), StaticData::buyAddPower);
    EXPECT_FALSE(Open(UIID::UI_AddPower));
}

TEST_P(DoubleTapTest, AGoldReviveOnce) {
    Start();
    Lose();
    CloseInterstitial();
    // Set after the loss and any interstitial, so the balance is exact when the first tap lands.
    UserData::SetGold(3 * StaticData::relivePrice);
    TapTwice(relive->m_Relive_Btn_Obj, relive->m_Relive_Btn_Obj);
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), 2 * StaticData::relivePrice);
    // The tolerance leaves room for the clock running on between the revive and this check.
    EXPECT_NEAR(ui->curLevelTime, StaticData::reliveAddGameTime, 1.1f) << "one revive's time";
}

TEST_P(DoubleTapTest, ARevivePaidForIsNotGivenUpAfterwards) {
    Start();
    Lose();
    CloseInterstitial();
    // The second tap here goes to the close button, which would give the level up, so gold for one
    // revive is enough.
    UserData::SetGold(StaticData::relivePrice);
    TapTwice(relive->m_Relive_Btn_Obj, relive->m_Close_Btn_Obj);
    Seconds(1);
    EXPECT_FALSE(Open(UIID::UI_Fail));
    EXPECT_FALSE(Open(UIID::UI_Relive));
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_TRUE(ui->isStart);
}

TEST_P(DoubleTapTest, RestartSpendsOneEnergy) {
    Start();
    Play();
    // Read once the level is running, so that only the restart's cost is measured.
    int power = UserData::GetPower();
    Click(ui->m_Pause_Btn_Obj);
    auto* pause = PanelOf<UI_Pause>(UIID::UI_Pause);
    TapTwice(pause->m_Restart_Btn_Obj, pause->m_Restart_Btn_Obj);
    Seconds(1.2f);
    EXPECT_EQ(UserData::GetPower(), power - 1);
    EXPECT_TRUE(Shown(ui->m_CloseFind_Btn_Obj)) << "the level starts over once";
}

TEST_P(DoubleTapTest, HomeThenResumeLeavesALiveHomeScreen) {
    Start();
    Play();
    Click(ui->m_Pause_Btn_Obj);
    auto* pause = PanelOf<UI_Pause>(UIID::UI_Pause);
    // The close button is the resume. If it still acted after Home, the state would go back to
    // Playing behind the home screen.
    TapTwice(pause->m_Main_Btn_Obj, pause->m_Close_Btn_Obj);
    Seconds(1);
    EXPECT_EQ(game->gameState, GameState::Main);
    EXPECT_TRUE(Open(UIID::UI_Top)) << "the home screen keeps its bar";
    EXPECT_FALSE(Open(UIID::UI_Pause));
    Click(ui->m_StartGame_Btn_Obj);
    Seconds(1.1f);
    EXPECT_TRUE(Shown(ui->m_CloseFind_Btn_Obj)) << "the start button works";
}

// Test names may not contain a decimal point, so the gap is written in hundredths of a second:
// 0.15 becomes "15cs". Two gaps that truncate to the same hundredth would give duplicate names.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapTest, ::testing::Values(0.05f, 0.15f, 0.3f), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param * 100)) + "cs";
});

// One rewarded request is pending at a time: a video button pressed while another video's
// reward is on its way does nothing, and each video pays its own request once.
class PendingRewardTest : public MainLoopTest {
protected:
    // The video of the press just made, watched and closed; the next press comes `gap` s later.
    void WatchThenPress(const engine::Handle<engine::GameObject>& next, float gap) {
        // The gap replaces Video's default wait of 0.55 s. It has to stay under the half second
        // the reward takes, or the next press would come after the payment and no longer overlap
        // it.
        Video(true, gap);
        Click(next);
        // Whatever opened is watched too: a second payment would show.
        if (VideoShown()) Video(true);
        Seconds(1);
    }
};

TEST_F(PendingRewardTest, ASecondMultipliedDrawMultipliesNothing) {
    Start(StaticData::starDoubleOpenLevel);
    Win();
    CloseInterstitial();
    // The win has already credited the level's stars to an empty balance, so the multiplied draw
    // must bring the total to stars times doubleVar: 10 stars at a multiplier of 3 end at 30.
    int stars = UserData::GetStar();
    // The wait gives up after 600 frames without failing; a video that never became ready is then
    // reported by Video.
    RunUntil([] { return GameAdvert::instance->IsLookAD(); });
    Click(win->m_DoubleDrawStar_Btn_Obj);
    WatchThenPress(win->m_DoubleDrawStar_Btn_Obj, 0.2f);
    EXPECT_EQ(UserData::GetStar(), stars * win->doubleVar);
}

TEST_F(PendingRewardTest, AFreeRevivePressedWhileTheGoldVideoPaysWaitsItsTurn) {
    Start();
    Lose();
    CloseInterstitial();
    RunUntil([] { return GameAdvert::instance->IsLookAD(); });
    int gold = UserData::GetGold();
    Click(relive->m_AddGold_Btn_Obj);
    WatchThenPress(relive->m_FreeRelive_Btn_Obj, 0.2f);
    EXPECT_EQ(UserData::GetGold(), gold + StaticData::lookAD_AddGoldNum) << "the gold arrives";
    EXPECT_EQ(UserData::GetFreeRelive(), StaticData::freeReliveNum) << "no free revive spent";
    EXPECT_TRUE(Open(UIID::UI_Relive)) << "the loss is still on offer";
    EXPECT_EQ(game->gameState, GameState::Result);
}

// A level's stars are stored with its win, once, whatever opens the win panel and whenever the
// game quits.
class WinStarsTest : public MainLoopTest {};

TEST_F(WinStarsTest, AreStoredBeforeTheCelebrationEnds) {
    Start(3);
    Play();
    ClearTargets();
    ui->IsGameWin();
    // Two seconds falls after the level has advanced and before the win panel opens. The assertion
    // below keeps that window honest if the timings change.
    Seconds(1.5f + 0.5f);
    ASSERT_FALSE(Open(UIID::UI_Win)) << "still celebrating";
    EXPECT_EQ(UserData::GetRecentLevel(), 4);
    EXPECT_EQ(UserData::GetStar(), Stage().star) << "stored with the advance";
}

TEST_F(WinStarsTest, AreNotCreditedAgainWhenTheWinPanelOpensAgain) {
    Start();
    Win();
    int stars = UserData::GetStar();
    // Without this, a win worth no stars would satisfy the equality checks below.
    ASSERT_GT(stars, 0);
    UIManager::OpenUI(UIID::UI_Rank, UIID::UI_None);
    Click(UIManager::GetUi(UIID::UI_Rank)->GetComponent<UI_Rank>()->m_Close_Btn_Obj);
    ASSERT_TRUE(Open(UIID::UI_Win));
    EXPECT_EQ(UserData::GetStar(), stars);
    EXPECT_EQ(win->m_StarChest_Progress_Text->text(), "0 / 1000") << "the bar starts where it was";
    Click(win->m_DrawStar_Btn_Obj);
    // Time for the draw to finish, since a late second credit would only show then.
    Seconds(3);
    EXPECT_EQ(UserData::GetStar(), stars);
}

} // namespace
