/*
 * Drives the win, revive, fail, pause and guide panels by their buttons and checks the profile,
 * the game state and what is shown after each press. A test gets to its first panel by playing a
 * level through the base fixture, then often reopens it with UIManager::OpenUI to run more cases
 * on the same scene. The profile and the panels outlive a case, so each case sets the values it
 * depends on before it opens or presses anything. Delays are checked by stopping the clock shortly
 * before and after the expected moment.
 */
#include "MainLoopFixture.h"
#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "core/StaticData.h"
#include "engine/services/LocalAdNetwork.h"
#include "screens/UI_Fail.h"
#include "screens/UI_NoviceGuide.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Relive.h"
#include "screens/UI_Win.h"
#include "screens/UI_Win_AddStarAnim.h"
#include "ui/AddStar_Anim_2.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The price of one star chest and the length of one segment of the star bar; the labels show it as
// 1000.
constexpr int T = StaticData::starChestTarget;

// The panels at the end or in the middle of a level, on the shipped scene.
class LevelEndPanelsTest : public MainLoopTest {
protected:
    // The win panel opened again after a level worth `stars` over `total` stars from before; the
    // win has stored the level's stars.
    void OpenWin(int total, int stars) {
        // Both values must be in place before the panel opens, as it builds its display from them.
        // OpenWin(T - 10, 10) leaves 1000 in the profile and 10 in the stage.
        UserData::SetStar(total + stars);
        Stage().star = stars;
        UIManager::OpenUI(UIID::UI_Win, UIID::UI_None);
    }
    static void Press(const engine::Handle<engine::GameObject>& b) { Click(b); }
};

// Win.

TEST_F(LevelEndPanelsTest, AWinCelebratesThenStoresTheStarsAtOnce) {
    Start();
    Play();
    ClearTargets();
    ui->IsGameWin();
    // Falls within the celebration; the later wait brings the total to 3.3 s, by when the banner
    // has given way to the panel.
    Seconds(1.6f);
    EXPECT_TRUE(Shown(ui->m_WinCue_Obj)) << "the banner and its burst";
    EXPECT_FALSE(Open(UIID::UI_Win));
    Click(ui->m_Pause_Btn_Obj);
    EXPECT_FALSE(Open(UIID::UI_Pause)) << "a level that has ended is past pausing";
    Seconds(1.7f);
    ASSERT_TRUE(Open(UIID::UI_Win));
    EXPECT_FALSE(Shown(ui->m_WinCue_Obj));
    EXPECT_EQ(UserData::GetStar(), Stage().star) << "stored before any choice";
    EXPECT_EQ(UI_Win::instance->m_StarNum_Text->text(), std::to_string(Stage().star));
    // The bar still stands at the total from before the level, although the profile already holds
    // the new stars: they have yet to fly in.
    EXPECT_EQ(UI_Win::instance->m_StarChest_Progress_Text->text(), "0 / 1000");
}

TEST_F(LevelEndPanelsTest, TheMultipliedOfferShowsFromItsLevelWithADrawnMultiplier) {
    Start();
    Win();
    // The level just below the threshold and the threshold itself. The multiplier is drawn and
    // written in both cases, even while the offer is hidden.
    for (int level : {StaticData::starDoubleOpenLevel - 1, StaticData::starDoubleOpenLevel}) {
        SCOPED_TRACE(level);
        UserData::SetRecentLevel(level);
        OpenWin(0, 7);
        EXPECT_EQ(Shown(win->m_DoubleStarItem_Obj), level >= StaticData::starDoubleOpenLevel);
        const auto& vars = StaticData::play_StarDoubleVar;
        EXPECT_NE(std::find(vars.begin(), vars.end(), win->doubleVar), vars.end());
        EXPECT_EQ(win->m_DoubleVar_Text->text(), "x" + std::to_string(win->doubleVar));
        EXPECT_EQ(win->m_DoubleStarNum_Text->text(), std::to_string(7 * win->doubleVar));
    }
}

TEST_F(LevelEndPanelsTest, TheDrawGoesHomeOrToTheChestAfterItsWait) {
    struct Case {
        int total; // before the level's stars
        int stars;
        bool chest;
        float wait; // from the press: the cover's 0.1 s, then 0.5 + (k + 1) x 0.1 x N
    };
    // The time of ten counting steps. In the cases below k is the whole number of targets in the
    // level's stars: 10 stars give k = 0 and a wait of one N, 2 * T give k = 2 and three N.
    const float N = 10 * UI_Win_AddStarAnim::kStarInterval;
    // The chest needs a full target: T - 10 plus 10 makes 1000 and offers it, T - 11 plus 10 makes
    // 999 and goes home.
    for (Case c : {Case{0, 0, false, 0.1f + 0.5f + N}, Case{T, 0, true, 0.1f + 0.5f + N},
                   Case{T - 10, 10, true, 0.1f + 0.5f + N}, Case{T - 11, 10, false, 0.1f + 0.5f + N},
                   Case{0, 2 * T, true, 0.1f + 0.5f + 3 * N}}) {
        SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.stars));
        // Only the first case plays a level; Win() fills in win, and the later cases reopen that
        // panel.
        if (!win) {
            Start();
            Win();
        }
        OpenWin(c.total, c.stars);
        Press(win->m_DrawStar_Btn_Obj);
        EXPECT_EQ(UserData::GetStar(), c.total + c.stars) << "the plain draw adds nothing more";
        // Stops 0.05 s before the count should end; the 0.1 s further down goes 0.05 s past it.
        Seconds(c.wait - 0.05f);
        EXPECT_TRUE(Open(UIID::UI_Win));
        EXPECT_TRUE(Shown(win->m_Panel_Obj)) << "the cover holds the draw buttons";
        EXPECT_TRUE(Shown(win->m_StarChest_Obj));
        Seconds(0.1f);
        EXPECT_FALSE(Shown(win->m_Panel_Obj));
        EXPECT_EQ(Open(UIID::UI_Win), c.chest);
        if (c.chest) {
            EXPECT_TRUE(Shown(win->m_OpenChest_Obj));
            EXPECT_TRUE(Shown(win->m_OpenChest_Btn_Obj));
            EXPECT_TRUE(Shown(win->m_SkipChest_Btn_Obj));
            EXPECT_FALSE(Shown(win->m_ClaimChest_Btn_Obj));
            EXPECT_FALSE(Shown(win->m_OpenChest_List_Obj));
            Press(win->m_SkipChest_Btn_Obj);
        }
        // Both ways end at home: straight after the count, or by the skip button when a chest was
        // offered.
        EXPECT_EQ(game->gameState, GameState::Main);
        EXPECT_EQ(UserData::GetStar(), c.total + c.stars) << "skipping keeps the stars";
    }
}

TEST_F(LevelEndPanelsTest, StarsFlyIntoTheBarAndRefillItForEachSegmentEntered) {
    struct Case {
        int start, end;
        int segments;   // segment index after the count
        float barValue; // what the bar shows at the end
        // 1 when the case brings no stars, so that no flight may start.
        int flightsNone;
    };
    Start();
    Win();
    auto* anim = win->m_StarChest_Obj->GetComponent<UI_Win_AddStarAnim>();
    // From 990 to 1010 the bar fills, starts again and ends at 10 in segment 2. From 997 to 999
    // there are just two stars to spread over the steps, and the count must still arrive.
    for (Case c : {Case{0, 0, 0, 0, 1}, Case{0, 27, 1, 27, 0}, Case{T - 10, T + 10, 2, 10, 0},
                   Case{T - 3, T - 1, 1, T - 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.end));
        // Clears flights left by the case before, and the frame after it lets their removal take
        // effect, so the search for flights sees this case's alone.
        AddStar_Anim_2::DestroyAll(win->gameObject());
        host.RunFrames(1);
        anim->Init(c.start, c.end, {});
        EXPECT_EQ(anim->m_StarChest_Progress_Text->text(), std::to_string(c.start) + "/1000") << "no spaces";
        if (c.flightsNone) {
            Seconds(0.3f);
            for (const auto& child : win->gameObject()->children())
                EXPECT_FALSE(child->GetComponent<AddStar_Anim_2>()) << "no flight for no stars";
        }
        Seconds(4);
        EXPECT_EQ(anim->curStar, c.end) << "every step adds at least one";
        EXPECT_EQ(anim->num, c.segments);
        EXPECT_FLOAT_EQ(anim->m_StarChest_Slider->value(), c.barValue);
        // The label shows the whole total while the slider shows the part within its segment:
        // 1010/1000 beside a slider value of 10.
        EXPECT_EQ(anim->m_StarChest_Progress_Text->text(), std::to_string(c.end) + "/1000");
    }
}

TEST_F(LevelEndPanelsTest, TheChestGivesGoldBelowItsUpperBoundAndTheSetPropAmount) {
    Start();
    Win();
    // At this level the magnet can be among the prizes, so the draw may give prop 2, 4 or 5: a
    // hint, a magnet or added time.
    UserData::SetRecentLevel(StaticData::unlockLevel_Magnet);
    for (int i = 0; i < 60; ++i) {
        // Each round sets the total back to 2005, so the last one can be claimed down to 1005,
        // with a second chest's worth left over.
        OpenWin(2 * T + 5, 0);
        // Called directly to reach the chest without waiting for the star count.
        win->OnShow_OpenChest();
        Press(win->m_OpenChest_Btn_Obj);
        Seconds(1); // the lid opens and the light bursts before the prizes
        ASSERT_TRUE(Shown(win->m_ClaimChest_Btn_Obj));
        EXPECT_FALSE(Shown(win->m_OpenChest_Btn_Obj));
        EXPECT_GE(win->goldNum, StaticData::openChest_MinGoldNum);
        EXPECT_LT(win->goldNum, StaticData::openChest_MaxGoldNum);
        EXPECT_EQ(win->propNum, StaticData::openChest_MinPropNum);
        EXPECT_TRUE(win->propID == 2 || win->propID == 4 || win->propID == 5) << win->propID;
        auto* gold = win->m_OpenChest_List_Obj->GetChild(0)->GetChild(1)->GetComponent<engine::Text>();
        EXPECT_EQ(gold->text(), "+" + std::to_string(win->goldNum));
    }
    // Opening the chest only draws the prize; the stocks and the drawn values are noted here so
    // that the claim alone accounts for the difference.
    int gold = UserData::GetGold(), hints = UserData::GetHintNum(), magnets = UserData::GetMagnetNum(),
        times = UserData::GetAddLevelTimeNum();
    int goldNum = win->goldNum, propID = win->propID;
    Press(win->m_ClaimChest_Btn_Obj);
    EXPECT_EQ(UserData::GetStar(), T + 5) << "one target's worth";
    EXPECT_EQ(UserData::GetGold(), gold + goldNum);
    // The sum shows that one prop amount was paid in total, and the next check that it went to the
    // prop that was drawn.
    EXPECT_EQ(UserData::GetHintNum() + UserData::GetMagnetNum() + UserData::GetAddLevelTimeNum(),
              hints + magnets + times + StaticData::openChest_MinPropNum);
    EXPECT_EQ(propID == 2 ? UserData::GetHintNum() - hints
                          : (propID == 4 ? UserData::GetMagnetNum() - magnets
                                         : UserData::GetAddLevelTimeNum() - times),
              StaticData::openChest_MinPropNum);
    EXPECT_EQ(game->gameState, GameState::Main);
    EXPECT_FALSE(Open(UIID::UI_Win));
}

TEST_F(LevelEndPanelsTest, AMultipliedDrawPaysOnlyAVideoWatchedToItsReward) {
    Start(StaticData::starDoubleOpenLevel);
    Win();
    CloseInterstitial();
    // The profile holds nothing but this level's stars, which the win has already stored.
    int stars = UserData::GetStar();
    Press(win->m_DoubleDrawStar_Btn_Obj);
    // A video closed before its reward pays nothing and must leave the offer open for another try.
    Video(false);
    Seconds(1);
    EXPECT_TRUE(Open(UIID::UI_Win)) << "left as it was";
    EXPECT_TRUE(Shown(win->m_StarChest_Obj));
    EXPECT_TRUE(Shown(win->m_DrawStar_Btn_Obj));
    EXPECT_FALSE(Shown(win->m_Panel_Obj));
    EXPECT_EQ(UserData::GetStar(), stars);

    RunUntil([] { return GameAdvert::instance->IsLookAD(); });
    Press(win->m_DoubleDrawStar_Btn_Obj);
    Video(true);
    // The draw adds only what is missing: with 7 stars and a multiplier of 3 the profile goes from
    // 7 to 21, so 14 are added.
    EXPECT_EQ(UserData::GetStar(), stars * win->doubleVar);
    EXPECT_TRUE(Shown(win->m_Panel_Obj)) << "the stars fly from the multiplied offer";
    Seconds(2);
    EXPECT_FALSE(Open(UIID::UI_Win));
    EXPECT_EQ(game->gameState, GameState::Main);
}

// Revive and fail.

TEST_F(LevelEndPanelsTest, TimeUpIsSaidBeforeTheReviveOffer) {
    Start();
    Play();
    // Leaves the clock a few frames. Half a second later only the time-up cue is up; after 1.5 s
    // the revive panel has opened.
    ui->curLevelTime = 0.05f;
    Seconds(0.5f);
    EXPECT_EQ(game->gameState, GameState::Result);
    EXPECT_TRUE(Shown(ui->m_TimeUpCue_Obj));
    EXPECT_FALSE(Open(UIID::UI_Relive));
    Seconds(1);
    EXPECT_TRUE(Open(UIID::UI_Relive));
    EXPECT_TRUE(Open(UIID::UI_Top)) << "the gold to pay with";
    // This test loses by the clock instead of calling Lose(), so it has to set the pointer itself.
    relive = UI_Relive::instance;
    EXPECT_EQ(relive->m_AddGameTime_Text->text(), "+60");
    EXPECT_EQ(relive->m_RelivePrice_Text->text(), "100");
}

TEST_F(LevelEndPanelsTest, TheVideoButtonsShowWhileTheDayAllowsThem) {
    struct Case {
        int freeRelive, goldGiven;
        bool freeShown, goldShown;
        const char* left;
    };
    Start();
    Lose();
    // The first number is the free revives left, the second the gold videos already used. The
    // label shows 10 minus the latter, so 9 used leaves "1"; at 10 the button is gone and there is
    // no label to check.
    for (Case c :
         {Case{0, 0, false, true, "10"}, Case{1, 9, true, true, "1"}, Case{5, 10, true, false, nullptr}}) {
        SCOPED_TRACE(c.freeRelive);
        UserData::SetFreeRelive(c.freeRelive);
        UserData::SetFreeDrawGoldNum(c.goldGiven);
        UIManager::OpenUI(UIID::UI_Relive, UIID::UI_None);
        EXPECT_TRUE(Shown(relive->m_Relive_Btn_Obj));
        EXPECT_EQ(Shown(relive->m_FreeRelive_Btn_Obj), c.freeShown);
        EXPECT_EQ(Shown(relive->m_AddGold_Btn_Obj), c.goldShown);
        if (c.left) {
            EXPECT_EQ(relive->m_LookNum_Text->text(), c.left);
        }
    }
    // The day's last gold for a video takes the button away at once.
    UserData::SetFreeDrawGoldNum(9);
    UIManager::OpenUI(UIID::UI_Relive, UIID::UI_None);
    int gold = UserData::GetGold();
    // Runs the reward step directly, without a video, to take the day's count from 9 to 10.
    relive->OnAddGold();
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), 10);
    EXPECT_FALSE(Shown(relive->m_AddGold_Btn_Obj));
    Seconds(0.8f);
    EXPECT_EQ(UserData::GetGold(), gold + StaticData::lookAD_AddGoldNum) << "when its flight lands";
    EXPECT_TRUE(Open(UIID::UI_Relive)) << "the panel stays";
}

TEST_F(LevelEndPanelsTest, VideosOnTheRevivePanelPayGoldOrAFreeRevive) {
    Start();
    Lose();
    CloseInterstitial();
    // Two gold videos are left; the one watched below brings the label down to "1".
    UserData::SetFreeDrawGoldNum(StaticData::addGold_LookADNum - 2);
    UIManager::OpenUI(UIID::UI_Relive, UIID::UI_None);
    CloseInterstitial();
    RunUntil([] { return GameAdvert::instance->IsLookAD(); });
    Press(relive->m_AddGold_Btn_Obj);
    Video(true);
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), StaticData::addGold_LookADNum - 1);
    EXPECT_EQ(relive->m_LookNum_Text->text(), "1");
    Seconds(0.8f);
    EXPECT_EQ(UserData::GetGold(), StaticData::lookAD_AddGoldNum);
    EXPECT_TRUE(Open(UIID::UI_Relive));
    EXPECT_EQ(game->gameState, GameState::Result);

    RunUntil([] { return GameAdvert::instance->IsLookAD(); });
    Press(relive->m_FreeRelive_Btn_Obj);
    Video(true);
    EXPECT_EQ(UserData::GetFreeRelive(), StaticData::freeReliveNum - 1);
    EXPECT_EQ(game->gameState, GameState::Playing);
    Seconds(0.6f);
    EXPECT_FALSE(Open(UIID::UI_Relive));
    // The tolerance of 0.2 s is shorter than the 0.6 s just waited, so the clock must stand still
    // for most of the time the panel takes to close.
    EXPECT_NEAR(ui->curLevelTime, StaticData::reliveAddGameTime, 0.2f);
}

TEST_F(LevelEndPanelsTest, AGoldReviveResumesWithMoreTimeAndWithoutGoldOnlyThePromptShows) {
    Start();
    Lose();
    Press(relive->m_Relive_Btn_Obj);
    EXPECT_TRUE(Open(UIID::UI_Prompt)) << "not enough gold";
    EXPECT_TRUE(Open(UIID::UI_Relive));
    EXPECT_EQ(game->gameState, GameState::Result);

    // The 5 gold above the price must be left over, which shows that the price is taken exactly
    // once.
    UserData::SetGold(StaticData::relivePrice + 5);
    Press(relive->m_Relive_Btn_Obj);
    EXPECT_EQ(UserData::GetGold(), 5);
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_FALSE(Open(UIID::UI_Top));
    Seconds(0.6f);
    EXPECT_FALSE(Open(UIID::UI_Relive));
    EXPECT_TRUE(ui->isStart);
    EXPECT_NEAR(ui->curLevelTime, StaticData::reliveAddGameTime, 0.2f);
}

TEST_F(LevelEndPanelsTest, DecliningTheReviveLeadsThroughTheFailPanelHome) {
    Start();
    Lose();
    // Empties the report queue of what starting and losing the level put there, so the Fail report
    // found below comes from the press.
    StatisticData::DrainReports();
    Press(relive->m_Close_Btn_Obj);
    ASSERT_TRUE(Open(UIID::UI_Fail));
    auto reports = StatisticData::DrainReports();
    EXPECT_NE(
        std::find(reports.begin(), reports.end(), StatisticData::Report{"GameLevel", "Fail", "level_1"}),
        reports.end());
    Seconds(0.6f);
    EXPECT_FALSE(Open(UIID::UI_Relive));
    Press(UI_Fail::instance->m_Restart_Btn_Obj);
    EXPECT_FALSE(Open(UIID::UI_Fail));
    EXPECT_EQ(game->gameState, GameState::Main);
    // A loss doesn't move the profile on, and the restart button leads to the home screen rather
    // than straight into play.
    EXPECT_EQ(UserData::GetRecentLevel(), 1);
    EXPECT_TRUE(Shown(ui->m_StartGame_Btn_Obj));
}

TEST_F(LevelEndPanelsTest, DecliningTheReviveMakesTwoInterstitialRequestsInARow) {
    Start(StaticData::startRecord_AD_Level);
    Lose();
    CloseInterstitial();
    // In the cool-down nothing shows and the counter keeps every weight fed to it.
    GameAdvert* ads = GameAdvert::instance;
    // A cool-down of 1000 s can't run out during the test, and the counter starts at 0, so the sum
    // below proves both requests: one alone would leave just its own weight.
    ads->isIntersCool = true;
    ads->intersCoolTime = 1000;
    ads->advertVar = 0;
    Press(relive->m_Close_Btn_Obj);
    EXPECT_FLOAT_EQ(ads->advertVar, StaticData::AD_CloseReliveVar + StaticData::AD_GameFailVar);
    EXPECT_TRUE(Open(UIID::UI_Fail));
}

// Pause.

TEST_F(LevelEndPanelsTest, PauseHoldsTheClockAndResumeLetsItRun) {
    Start();
    Play();
    Click(ui->m_Pause_Btn_Obj);
    ASSERT_TRUE(Open(UIID::UI_Pause));
    EXPECT_EQ(game->gameState, GameState::Pause);
    float left = ui->curLevelTime;
    Seconds(1);
    EXPECT_FLOAT_EQ(ui->curLevelTime, left);
    Press(UI_Pause::instance->m_Close_Btn_Obj);
    EXPECT_EQ(game->gameState, GameState::Playing);
    Seconds(1);
    // A full second has passed; 0.9 leaves room for the frames around the press.
    EXPECT_LT(ui->curLevelTime, left - 0.9f);
    EXPECT_FALSE(Open(UIID::UI_Pause));
}

TEST_F(LevelEndPanelsTest, RestartFromPauseTakesOneEnergyStraightFromTheProfile) {
    struct Case {
        int power;
        float infinite;
        int powerAfter;
        bool restarts;
    };
    // One energy goes from 3 to 2, unlimited energy leaves the 3 alone, and with none the level
    // doesn't restart.
    for (Case c : {Case{3, 0, 2, true}, Case{3, 3600, 3, true}, Case{0, 0, 0, false}}) {
        SCOPED_TRACE(c.power);
        // Gives each case an empty profile. It has to come before Init, which redraws the home
        // screen from the store.
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        if (!ui) Start();
        ui->Init();
        Play();
        // Set after Play, which takes an energy of its own to start the level.
        UserData::SetPower(c.power);
        UserData::SetInfinitePower(c.infinite);
        Click(ui->m_Pause_Btn_Obj);
        Press(UI_Pause::instance->m_Restart_Btn_Obj);
        EXPECT_EQ(UserData::GetPower(), c.powerAfter);
        Seconds(1.1f);
        EXPECT_EQ(Open(UIID::UI_Pause), !c.restarts);
        EXPECT_EQ(Shown(ui->m_CloseFind_Btn_Obj), c.restarts) << "the level starts over";
        // Both outcomes leave the game paused, so it is the goals' close button that tells a new
        // start from the old level.
        EXPECT_EQ(game->gameState, GameState::Pause) << (c.restarts ? "goals shown" : "still paused");
        EXPECT_EQ(Open(UIID::UI_AddPower), !c.restarts) << "the energy panel over the paused level";
        if (!c.restarts) {
            // The energy panel lies over the pause panel and has to go first; closing the pause
            // then resumes the level.
            UIManager::CloseUIByID(UIID::UI_AddPower);
            Press(UI_Pause::instance->m_Close_Btn_Obj);
        }
    }
}

TEST_F(LevelEndPanelsTest, HomeFromPauseLeavesTheLevelWhereItWas) {
    Start(3);
    Play();
    Click(ui->m_Pause_Btn_Obj);
    Press(UI_Pause::instance->m_Main_Btn_Obj);
    EXPECT_EQ(game->gameState, GameState::Main);
    EXPECT_EQ(UserData::GetRecentLevel(), 3);
    // A new profile starts with 5, and Play took one.
    EXPECT_EQ(UserData::GetPower(), 4) << "the energy spent stays spent";
    Seconds(0.6f);
    EXPECT_FALSE(Open(UIID::UI_Pause));
    EXPECT_TRUE(Open(UIID::UI_Top));
}

// Guide.

TEST_F(LevelEndPanelsTest, TheGuideHoldsPlayUntilClosed) {
    Start();
    Play();
    // Drops the reports of the start, so those checked below come from opening the guide and its
    // Init.
    StatisticData::DrainReports();
    engine::GameObject* panel = UIManager::OpenUI(UIID::UI_NoviceGuide, UIID::UI_None);
    ASSERT_TRUE(panel);
    panel->GetComponent<UI_NoviceGuide>()->Init(0);
    EXPECT_EQ(game->gameState, GameState::Pause);
    auto reports = StatisticData::DrainReports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), StatisticData::Report{"OpenUI", "UI", "NoviceGuide"}),
              reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(),
                        StatisticData::Report{"FirstGame", "Event", "NoviceGuide_1_1"}),
              reports.end());
    // Closing the guide has to undo the pause that came with it, or the level would stay frozen
    // behind a hidden panel.
    Press(panel->GetComponent<UI_NoviceGuide>()->m_Close_Btn_Obj);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(game->gameState, GameState::Playing);
}

} // namespace
