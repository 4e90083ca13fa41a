/*
 * Runs the main screen through a whole level: the home screen with its level strip and chests, the
 * start, the guide hands, the clock, win, loss, pause and revive, and the top bar. Tests write the
 * profile or the screen's fields directly, call the handler or press the button concerned, then
 * let simulated time pass. Delayed steps are mostly bracketed by two waits, one just short of the
 * delay and one just past it. The game state, the `isStart` flag and the remaining level time are
 * checked together, because the state alone does not tell whether the clock is running.
 */
#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Hand.h"
#include "screens/UI_Prompt.h"
#include "screens/UI_Top.h"
#include "ui/Scale_Anim.h"

#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Returns an empty string when the object is null or has no text, so a missing label fails the
// comparison instead of crashing the test.
std::string LabelOf(GameObject* g) {
    auto* t = g ? g->GetComponentInChildren<engine::Text>(true) : nullptr;
    return t ? t->text() : "";
}

} // namespace

// Home screen.

TEST_F(MainLoopTest, TheLevelStripStartsTwoLevelsBelowTheCurrentOne) {
    struct Case {
        int level;
        std::vector<std::string> shown; // "" for a hidden entry
    };
    // Entry i stands for level + i - 2, and numbers below 1 are hidden: level 1 gives -1, 0, 1, 2,
    // 3, so the first two entries disappear, while level 7 gives 5 to 9.
    for (const Case& c : {Case{1, {"", "", "1", "2", "3"}}, Case{2, {"", "1", "2", "3", "4"}},
                          Case{7, {"5", "6", "7", "8", "9"}}}) {
        SCOPED_TRACE(c.level);
        UserData::SetRecentLevel(c.level);
        // The first case starts the game; later ones reuse the running screen and rely on Init to
        // reread the level.
        if (!ui) Start(c.level);
        ui->Init();
        GameObject* strip = ui->m_LevelList_Obj.Get();
        ASSERT_EQ(strip->childCount(), 5);
        for (int i = 0; i < 5; ++i) {
            GameObject* entry = strip->GetChild(i);
            EXPECT_EQ(entry->activeSelf(), !c.shown[i].empty()) << i;
            if (!c.shown[i].empty()) {
                EXPECT_EQ(LabelOf(entry->GetChild(0)), c.shown[i]) << i;
            }
            EXPECT_FALSE(entry->GetChild(1)->activeSelf());
        }
    }
}

TEST_F(MainLoopTest, TheLevelChestFillsToItsTargetAndOpensThere) {
    struct Case {
        int level;
        int drawn; // chests already opened
        bool shown, ready;
        std::string progress;
    };
    Start();
    // The target moves with the chests already opened: 5 with none, 10 with one. Level 5 is
    // therefore ready at first but shows "5 / 10" once a chest is drawn, and level 12 is ready
    // again because passing the target counts as reaching it.
    for (const Case& c :
         {Case{1, 0, false, false, ""}, Case{4, 0, true, false, "4 / 5"}, Case{5, 0, true, true, ""},
          Case{5, 1, true, false, "5 / 10"}, Case{12, 1, true, true, ""}}) {
        SCOPED_TRACE(c.level);
        UserData::SetRecentLevel(c.level);
        // The profile is shared by all the cases, so the count starts from zero each time. The
        // loop never sets a drawn mark back to 0, which is why the cases without drawn chests come
        // first.
        UserData::SetDrawLevelChestNum(0);
        for (int i = 0; i < c.drawn; ++i)
            UserData::SetIsDrawLevelChest(i, 1);
        ui->OnInit_LevelChest();
        GameObject* chest = ui->m_LevelChest_Btn_Obj.Get();
        EXPECT_EQ(chest->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(chest->GetChild(1)->activeSelf(), !c.ready);
        EXPECT_EQ(chest->GetChild(2)->activeSelf(), !c.ready);
        EXPECT_EQ(chest->GetChild(3)->activeSelf(), c.ready);
        EXPECT_EQ(chest->GetComponent<Scale_Anim>()->enabled(), c.ready) << "it pulses while ready";
        if (!c.ready) {
            EXPECT_EQ(ui->m_LevelChest_Progress_Text->text(), c.progress);
            EXPECT_FLOAT_EQ(ui->m_LevelChest_Slider->value(), static_cast<float>(c.level));
        }
    }
    // The last case has one chest drawn, so the slider ends at the second target.
    EXPECT_FLOAT_EQ(ui->m_LevelChest_Slider->maxValue(), 10);
}

TEST_F(MainLoopTest, TheStarChestOpensAtItsTarget) {
    Start(2);
    // 999 and 1000 lie on either side of the target, which shows that reaching it exactly is
    // enough.
    UserData::SetStar(999);
    ui->OnInit_StarChest();
    EXPECT_EQ(ui->m_StarChest_Progress_Text->text(), "999 / 1000");
    EXPECT_FALSE(ui->m_StarChest_Btn_Obj->GetChild(3)->activeSelf());
    UserData::SetStar(1000);
    ui->OnInit_StarChest();
    EXPECT_TRUE(ui->m_StarChest_Btn_Obj->GetChild(3)->activeSelf());
}

TEST_F(MainLoopTest, StartingWithoutEnergyLeavesTheHomeScreenAsItIs) {
    Start();
    UserData::SetPower(0);
    Click(ui->m_StartGame_Btn_Obj);
    // Longer than a normal start takes, so a start that went ahead in spite of the empty energy
    // would have shown by now.
    Seconds(1.5f);
    EXPECT_EQ(game->gameState, GameState::Main);
    EXPECT_EQ(UserData::GetPower(), 0);
    EXPECT_TRUE(Shown(ui->m_StartGame_Btn_Obj));
    EXPECT_TRUE(Shown(ui->m_LevelList_Obj));
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_Top)));
}

// Level start.

TEST_F(MainLoopTest, TheStartShowsTheGoalsAndTheirCloseStartsTheClock) {
    Start();
    Click(ui->m_StartGame_Btn_Obj);
    Click(ui->m_StartGame_Btn_Obj); // a second press while the start runs spends nothing
    EXPECT_EQ(UserData::GetPower(), 4);
    EXPECT_FALSE(Shown(UIManager::GetUi(UIID::UI_Top)));
    EXPECT_TRUE(Shown(ui->m_Panel_Obj)) << "the cover";
    // Once the start has run, the goal list is open and the game is paused, with `isStart` still
    // false so that no level time is lost while the player reads.
    Seconds(1.1f);
    EXPECT_EQ(game->gameState, GameState::Pause);
    EXPECT_FALSE(ui->isStart);
    EXPECT_TRUE(Shown(ui->m_CloseFind_Btn_Obj));
    EXPECT_FALSE(Shown(ui->m_Panel_Obj));
    EXPECT_FALSE(Shown(ui->m_BG_Obj));
    EXPECT_FALSE(Shown(ui->m_StartGame_Btn_Obj));
    EXPECT_TRUE(Shown(ui->m_Pause_Btn_Obj));
    EXPECT_EQ(ui->m_CurLevel_Text->text(), "Level 1");
    EXPECT_EQ(ui->m_LevelTime_Text->text(), "00:03:30");
    EXPECT_EQ(ui->m_Tries_Text->text(), "TRIES:3");
    EXPECT_FLOAT_EQ(ui->curLevelTime, 210);
    EXPECT_FLOAT_EQ(ui->m_Find_Tra[0]->localScale().x, 1.2f);
    Seconds(2);
    EXPECT_FLOAT_EQ(ui->curLevelTime, 210) << "the clock waits for the goal list to close";

    Click(ui->m_CloseFind_Btn_Obj);
    EXPECT_FALSE(Shown(ui->m_CloseFind_Btn_Obj));
    // The clock starts about half a second after the list closes: not yet at 0.45, running by
    // 0.55.
    Seconds(0.45f);
    EXPECT_FALSE(ui->isStart);
    Seconds(0.1f);
    EXPECT_TRUE(ui->isStart);
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_TRUE(Shown(ui->m_Top_Obj));
    EXPECT_TRUE(Shown(ui->m_BottomBtnList_Obj));
    EXPECT_TRUE(Shown(ui->m_Hand_Obj_1)) << "the guide of the first level";
    Seconds(1);
    // The clock may have started up to 0.1 seconds before the previous check, hence the tolerance
    // around one second of play.
    EXPECT_NEAR(ui->curLevelTime, 209, 0.1f);
    EXPECT_NEAR(Stage().subTime, 1, 0.1f);
    EXPECT_FLOAT_EQ(ui->m_Find_Tra[0]->localScale().x, 1);
}

TEST_F(MainLoopTest, GuideHandsBelongToTheirLevels) {
    struct Case {
        int level;
        bool hand1, hand2;
    };
    for (Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.level);
        if (!ui) Start(c.level);
        UserData::SetRecentLevel(c.level);
        // Called directly, so the choice of hand is tested from the stored level alone, without
        // playing each level.
        ui->OnShow_NoviceGuide();
        EXPECT_EQ(Shown(ui->m_Hand_Obj_1), c.hand1);
        EXPECT_EQ(Shown(ui->m_Hand_Obj_2), c.hand2);
        EXPECT_FALSE(Shown(ui->m_Hand_Obj_3)) << "no map scroll bar on these levels";
    }
}

// The pointer is the system's own: no glove follows it about the screens or covers the label
// of the button being pressed; the glove shows only where the guide points.
TEST_F(MainLoopTest, NoGloveFollowsThePointer) {
    Start(1);
    Play();
    EXPECT_TRUE(Shown(ui->m_Hand_Obj_1)) << "the guide points";
    // The press is held for two frames and released for two, so that a glove following the pointer
    // would have had time to appear.
    host.QueuePointerDown({540, 300});
    host.RunFrames(2);
    host.QueuePointerUp();
    host.RunFrames(2);
    // Hidden followers must be found as well, and the list must not be empty, or the loop below
    // would pass without checking anything.
    std::vector<UI_Hand*> followers = host.scene().root()->GetComponentsInChildren<UI_Hand>(true);
    ASSERT_FALSE(followers.empty());
    for (const UI_Hand* follower : followers)
        EXPECT_FALSE(follower->m_Hand_Obj && follower->m_Hand_Obj->activeInHierarchy());
}

// The first level's heap is deep: the guide hand points at a wanted model the player can see
// (the first thing under the fingertip), pressing there grabs it, and the hand's caption stays
// on the screen wherever the model lies.
class FirstGuideTest : public MainLoopTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(FirstGuideTest, TheHandPointsAtAWantedModelOnTop) {
    // Seeding comes before Start, so random choices made while the level is built follow from the
    // test parameter and a failing seed can be repeated.
    engine::Random::Seed(GetParam());
    Start(1);
    Play();
    ASSERT_TRUE(Shown(ui->m_Hand_Obj_1));
    engine::Vec3 tip = ui->m_Hand_Obj_1->position();
    // A hit object may be a child of the model, so the search goes up through its parents. The
    // model must be a target and also match the first goal in the list.
    auto wanted = [this](const engine::GameObject* g) {
        const auto* m = g ? g->GetComponentInParent<Qel_Model>() : nullptr;
        return m && m->isTarget && m->modelID == game->boxIDList[0];
    };
    // The ray is limited to the model layer and returns the nearest hit, so a model lying over the
    // wanted one makes the test fail.
    auto top = engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay({tip.x, tip.y}),
                                        engine::Physics::kUnlimited, engine::Layers::Mask(StaticData::Model));
    EXPECT_TRUE(top && wanted(top->gameObject.Get())) << "nothing else lies over it";
    engine::Rect caption =
        ui->m_Hand_Obj_1->Find("Caption")->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_GE(caption.x, 0);
    EXPECT_LE(caption.x + caption.width, engine::Canvas::size().x);
    // Pressing at the same point checks that the screen's own picking agrees with the ray above.
    host.QueuePointerDown({tip.x, tip.y});
    host.RunFrames(1);
    EXPECT_TRUE(wanted(ui->grabbedModel()));
}

// The end of the range is not included, so seeds 1 to 8 run.
INSTANTIATE_TEST_SUITE_P(Seeds, FirstGuideTest, ::testing::Range(1u, 9u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

// Level clock and outcome.

TEST_F(MainLoopTest, AWinAdvancesTheLevelAndAddsTheTimeBonus) {
    struct Case {
        float timeLeft;
        int bonus;
    };
    // The bonus is one star for each full ten seconds left, plus one: 37.9 gives 3 + 1 = 4, 0.5
    // gives 0 + 1 = 1, and 210 gives 21 + 1 = 22.
    for (Case c : {Case{37.9f, 4}, Case{0.5f, 1}, Case{210, 22}}) {
        SCOPED_TRACE(c.timeLeft);
        // A win stores level 2 and an extra point of energy, so each case needs an empty profile,
        // put in place before Init and Play read it.
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        if (!ui) Start();
        ui->Init();
        Play();
        EXPECT_EQ(UserData::GetPower(), 4);
        Stage().star = 6;
        ui->curLevelTime = c.timeLeft;
        game->OnGame_Win();
        EXPECT_EQ(game->gameState, GameState::Result);
        EXPECT_FALSE(ui->isStart);
        EXPECT_EQ(ui->createStarSum, c.bonus);
        EXPECT_EQ(Stage().star, 6 + c.bonus);
        EXPECT_EQ(ui->m_StarNum_Text->text(), std::to_string(6 + c.bonus));
        EXPECT_EQ(UserData::GetRecentLevel(), 2);
        EXPECT_EQ(UserData::GetPower(), 5) << "a win credits energy";
        EXPECT_EQ(ui->m_LevelTime_Text->text(), "00:00");
        for (const auto& slot : ui->m_Find_Tra)
            EXPECT_FALSE(Shown(slot));
        // A failure reported after the win must not undo it, so the stored level stays at 2.
        game->OnGame_Fail();
        EXPECT_EQ(UserData::GetRecentLevel(), 2) << "a level ends once";
    }
}

TEST_F(MainLoopTest, TheLastModelCollectedTooLateLosesToTheClock) {
    Start();
    Play();
    // One second is left, and the win test runs slightly later than that, so the clock runs out
    // first although no targets remain.
    ui->curLevelTime = 1;
    ClearTargets();
    ui->IsGameWin();
    Seconds(1.2f);
    EXPECT_EQ(game->gameState, GameState::Result);
    EXPECT_FLOAT_EQ(ui->curLevelTime, 0);
    EXPECT_EQ(ui->m_LevelTime_Text->text(), "00:00:00");
    // Long enough for the pending win test to come due after the loss.
    Seconds(0.5f);
    EXPECT_EQ(UserData::GetRecentLevel(), 1) << "the later win test does not win";
    EXPECT_FALSE(Shown(ui->m_BottomBtnList_Obj));
}

TEST_F(MainLoopTest, APauseDuringTheWinTestIsLiftedWhenTargetsRemain) {
    Start();
    Play();
    // The targets are still there, so this delayed test will find no win. It comes due after the
    // pause below and is then what returns the game to play.
    ui->IsGameWin();
    Seconds(0.5f);
    game->OnGame_Pause();
    float frozen = ui->curLevelTime;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ui->curLevelTime, frozen) << "paused";
    Seconds(0.6f);
    EXPECT_EQ(game->gameState, GameState::Playing);
    // The game was already playing at the last check, so a full second of clock time must be gone;
    // 0.9 leaves room for frame steps.
    Seconds(1);
    EXPECT_LT(ui->curLevelTime, frozen - 0.9f) << "the clock runs on";
}

TEST_F(MainLoopTest, AFrozenClockStandsStillAndFeedsNoAdvertising) {
    Start();
    Play();
    // The freeze is set up by hand with one second to run, so the prop's own button and animation
    // play no part.
    ui->isCoolTime = true;
    ui->coolTime = 1;
    ui->m_CoolTime_Obj->SetActive(true);
    float left = ui->curLevelTime, used = Stage().subTime, fed = ui->playVarTime;
    // At 0.9 seconds the freeze still holds, and the level clock, the time used and the
    // advertising counter must all stand still; by 1.1 it has ended.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(ui->curLevelTime, left);
    EXPECT_FLOAT_EQ(Stage().subTime, used);
    EXPECT_FLOAT_EQ(ui->playVarTime, fed);
    Seconds(0.2f);
    EXPECT_FALSE(ui->isCoolTime);
    EXPECT_FALSE(Shown(ui->m_CoolTime_Obj));
    Seconds(0.5f);
    EXPECT_LT(ui->curLevelTime, left);
}

TEST_F(MainLoopTest, TheAdvertisingCounterIsAskedEveryTwoSecondsOfRunningClock) {
    Start();
    Play();
    // Play has already let some time run, so the counter is cleared to measure from zero.
    ui->playVarTime = 0;
    Seconds(1.9f);
    EXPECT_NEAR(ui->playVarTime, 1.9f, 0.03f);
    // After 2.1 seconds the counter has started again at 2, leaving about 0.1.
    Seconds(0.2f);
    EXPECT_LT(ui->playVarTime, 0.2f);
}

TEST_F(MainLoopTest, AReviveAddsTimeToAnEmptyClockAndRestoresTheTries) {
    Start();
    Play();
    // Nearly out of time, so the level is lost within a few frames. The negative tries show that a
    // revive sets the count back to its full value instead of adding to what is left.
    ui->curLevelTime = 0.01f;
    ui->curTriesNum = -2;
    Seconds(0.1f);
    ASSERT_EQ(game->gameState, GameState::Result);
    game->OnGame_Relive();
    EXPECT_EQ(game->gameState, GameState::Playing);
    // The state is Playing at once, but the added time and `isStart` come about half a second
    // later, so the clock stays at zero until then.
    Seconds(0.45f);
    EXPECT_FALSE(ui->isStart);
    EXPECT_FLOAT_EQ(ui->curLevelTime, 0);
    Seconds(0.1f);
    EXPECT_TRUE(ui->isStart);
    EXPECT_NEAR(ui->curLevelTime, 60, 0.1f);
    EXPECT_EQ(ui->curTriesNum, game->triesNum);
    EXPECT_EQ(ui->m_Tries_Text->text(), "TRIES:3");
}

TEST_F(MainLoopTest, TheHomeScreenStartsTheStarTallyAfresh) {
    Start();
    Play();
    ui->OnAddStar();
    ui->OnAddStar();
    EXPECT_EQ(Stage().star, 2);
    EXPECT_EQ(ui->m_StarNum_Text->text(), "2");
    ui->OnGame_Restart();
    Seconds(1.1f);
    EXPECT_EQ(Stage().star, 2) << "a restart keeps the tally";
    EXPECT_EQ(UserData::GetPower(), 4) << "and spends no energy";
    // Init is the step that clears the tally; a restart does not go through the home screen and so
    // keeps the stars.
    ui->Init();
    EXPECT_EQ(Stage().star, 0);
    EXPECT_EQ(game->gameState, GameState::Main);
}

// No button of the top bar does nothing: add-gold leaves with the shop, and add-energy at full
// energy says so instead of opening the energy panel.
TEST_F(MainLoopTest, TheTopBarButtonsEachAnswer) {
    Start();
    Seconds(1);
    UI_Top* top = UI_Top::instance;
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(Shown(top->m_AddGold_Btn_Obj)) << "the shop is switched off";
    // Zero means the shop is open and 1 that it is closed. The value is static and outlives the
    // test, so it is put back to 1 below for the tests that follow.
    StaticData::isOpen_Shop = 0;
    top->Init();
    EXPECT_TRUE(Shown(top->m_AddGold_Btn_Obj));
    StaticData::isOpen_Shop = 1;

    // The first pass has ordinary full energy, the second a period of unlimited energy; both must
    // answer with the prompt.
    for (bool infinite : {false, true}) {
        if (infinite) UserData::SetInfinitePower(3600);
        Click(top->m_AddPower_Btn_Obj);
        host.RunFrames(1);
        EXPECT_FALSE(Shown(UIManager::GetUi(UIID::UI_AddPower))) << infinite;
        engine::GameObject* prompt = UIManager::GetUi(UIID::UI_Prompt);
        ASSERT_TRUE(Shown(prompt)) << infinite;
        EXPECT_EQ(prompt->GetComponent<UI_Prompt>()->m_Prompt_Info_Text->text(), "Energy is full!");
        // Without the wait, the prompt of the first pass could still be showing and satisfy the
        // check in the second.
        Seconds(2);
    }
    // Unlimited energy has to be ended as well, since it would still count as full with only 2
    // points stored.
    UserData::SetInfinitePower(0);
    UserData::SetPower(2);
    top->Init();
    Click(top->m_AddPower_Btn_Obj);
    host.RunFrames(1);
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_AddPower)));
}
