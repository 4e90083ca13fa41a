/*
 * Tests the hint, freeze, magnet and extra-time props: when their buttons unlock, what a press
 * costs and what it does over time. A press during play either spends one from stock and starts a
 * timed effect, or, with nothing in stock, opens the purchase panel and pauses the level. The
 * tests step the host by fractions of a second to look before, during and after each effect. A
 * fresh profile holds 3 of each prop, so 2 after a press means it was spent. The level passed to
 * Start decides both the unlocked buttons and the level type, which some tests assert first.
 */
#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game_Magnet.h"
#include "play/Qel_Model.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_Prompt.h"
#include "ui/UIAnimation.h"

#include <string>

using engine::GameObject;

namespace {

using Press = void (*)(UI_Main&);
void PressHint(UI_Main& ui) {
    ui.OnClick_Hint_Btn();
}
// Calling the handler directly reaches the freeze at levels where its button is still locked.
void PressCoolTime(UI_Main& ui) {
    ui.OnClick_CoolTime_Btn();
}
void PressMagnet(UI_Main& ui) {
    ui.OnClick_Magnet_Btn();
}
void PressAddLevelTime(UI_Main& ui) {
    ui.OnClick_AddLevelTime_Btn();
}

class PropsTest : public MainLoopTest {
protected:
    // Relies on the button's child order: child 0 is the locked face, and its first child carries
    // the label.
    static std::string LockLabel(GameObject* button) {
        return button->GetChild(0)->GetChild(0)->GetComponent<engine::Text>()->text();
    }
    // Needs all three signs together: locked face on, normal face (child 1) off, and the button
    // not interactable.
    static bool Locked(GameObject* button) {
        return button->GetChild(0)->activeSelf() && !button->GetChild(1)->activeSelf() &&
               !button->GetComponent<engine::Button>()->IsInteractable();
    }
    // The badge is the second child of the normal face, so this reads its own flag even when that
    // face is hidden.
    static bool EmptyBadge(GameObject* button) { return button->GetChild(1)->GetChild(1)->activeSelf(); }
    // Stricter than the fixture's Open: the panel's parents must be active too. A null panel
    // counts as closed.
    static bool PanelOpen(UIID id) { return Shown(UIManager::GetUi(id)); }
    UI_BuyProp* BuyProp() const { return UIManager::GetUi(UIID::UI_BuyProp)->GetComponent<UI_BuyProp>(); }
    bool MarkerShown() const { return Shown(ui->m_Hint_Obj); }
    // Looks at scene roots only and skips a magnet already marked for destruction, which may stay
    // in the list for a while.
    int Magnets() {
        int n = 0;
        for (const auto& root : host.scene().root()->children())
            if (!root->IsDestroying() && root->GetComponent<Qel_Game_Magnet>()) ++n;
        return n;
    }
    // Pulled models are moved under this parent, so its child count tells how many the magnet has
    // taken.
    int PulledAway() const { return Qel_GameTra::instance->m_DestroyModel_Tra->childCount(); }
};

} // namespace

TEST_F(PropsTest, ButtonsUnlockAtTheirLevelAndTheFreezeNever) {
    struct Case {
        int level;
        bool hint, magnet, addTime; // unlocked
    };
    // Levels 3 and 30 are the thresholds themselves, which shows that a prop unlocks on its level
    // and not one later. Level 600 lies past the freeze's labelled 500, yet the freeze stays
    // locked.
    for (const Case& c : {Case{1, true, false, false}, Case{3, true, false, true}, Case{30, true, true, true},
                          Case{600, true, true, true}}) {
        SCOPED_TRACE(c.level);
        // The scene is loaded on the first pass only. Later passes change the stored level and run
        // the buttons' init methods again.
        if (!ui) Start(c.level);
        UserData::SetRecentLevel(c.level);
        ui->OnInit_Hint_Btn();
        ui->OnInit_CoolTime_Btn();
        ui->OnInit_Magnet_Btn();
        ui->OnInit_AddLevelTime_Btn();
        EXPECT_EQ(Locked(ui->m_Hint_Btn_Obj.Get()), !c.hint);
        EXPECT_EQ(Locked(ui->m_Magnet_Btn_Obj.Get()), !c.magnet);
        EXPECT_EQ(Locked(ui->m_AddLevelTime_Btn_Obj.Get()), !c.addTime);
        EXPECT_TRUE(Locked(ui->m_CoolTime_Btn_Obj.Get()));
        EXPECT_EQ(LockLabel(ui->m_CoolTime_Btn_Obj.Get()), "LVL 500");
        if (!c.magnet) {
            EXPECT_EQ(LockLabel(ui->m_Magnet_Btn_Obj.Get()), "LVL 30");
        }
        if (!c.addTime) {
            EXPECT_EQ(LockLabel(ui->m_AddLevelTime_Btn_Obj.Get()), "LVL 3");
        }
    }
}

TEST_F(PropsTest, PlayStartsWithTheCountsAndTheEmptyBadgeAtZero) {
    // The stocks are set before the level starts, because the test checks what the start itself
    // draws.
    UserData::SetHintNum(0);
    UserData::SetAddLevelTimeNum(2);
    Start(31);
    Play();
    EXPECT_EQ(ui->m_HintNum_Text->text(), "0");
    EXPECT_TRUE(EmptyBadge(ui->m_Hint_Btn_Obj.Get()));
    EXPECT_EQ(ui->m_AddLevelTimeNum_Text->text(), "2");
    EXPECT_FALSE(EmptyBadge(ui->m_AddLevelTime_Btn_Obj.Get()));
    EXPECT_EQ(ui->m_MagnetNum_Text->text(), "3");
}

TEST_F(PropsTest, NoPropActsOutsidePlay) {
    Start(31);
    Play();
    game->gameState = GameState::Pause;
    // An empty hint stock covers the purchase path as well: outside play it must not open the
    // panel, just as the stocked props must not be spent.
    UserData::SetHintNum(0);
    for (Press press : {PressHint, PressCoolTime, PressMagnet, PressAddLevelTime})
        press(*ui);
    Seconds(1);
    EXPECT_FALSE(PanelOpen(UIID::UI_BuyProp));
    EXPECT_EQ(UserData::GetCoolTimeNum(), 3);
    EXPECT_EQ(UserData::GetMagnetNum(), 3);
    EXPECT_EQ(UserData::GetAddLevelTimeNum(), 3);
    EXPECT_EQ(Magnets(), 0);
    EXPECT_FALSE(ui->isCoolTime);
}

TEST_F(PropsTest, EachPropAtZeroOffersItsPackAndPausesUntilThePanelCloses) {
    struct Case {
        Press press;
        void (*setStock)(int);
        int type;
    };
    Start(31);
    Play();
    // Each case pairs a press with its stock setter and the buyType the panel must show. The
    // closing steps return the level to Playing, which the next case's press needs.
    for (const Case& c :
         {Case{PressHint, UserData::SetHintNum, 2}, Case{PressCoolTime, UserData::SetCoolTimeNum, 3},
          Case{PressMagnet, UserData::SetMagnetNum, 4},
          Case{PressAddLevelTime, UserData::SetAddLevelTimeNum, 5}}) {
        SCOPED_TRACE(c.type);
        c.setStock(0);
        c.press(*ui);
        ASSERT_TRUE(PanelOpen(UIID::UI_BuyProp));
        EXPECT_EQ(BuyProp()->buyType, c.type);
        EXPECT_EQ(game->gameState, GameState::Pause);
        float clock = ui->curLevelTime;
        Seconds(1);
        EXPECT_EQ(ui->curLevelTime, clock) << "the clock stands while the panel is open";
        Click(BuyProp()->m_Close_Btn_Obj);
        // The state is back as soon as close is pressed, while the panel itself gets 0.6 s to
        // disappear.
        EXPECT_EQ(game->gameState, GameState::Playing);
        Seconds(0.6f);
        EXPECT_FALSE(PanelOpen(UIID::UI_BuyProp));
        EXPECT_EQ(Magnets(), 0);
        EXPECT_FALSE(ui->isCoolTime);
    }
}

TEST_F(PropsTest, TheHintMarksAWantedModelOfTheFirstShownKind) {
    Start(1);
    Play();
    Click(ui->m_Hint_Btn_Obj);
    EXPECT_EQ(UserData::GetHintNum(), 2);
    EXPECT_EQ(ui->m_HintNum_Text->text(), "2");
    // After 15 frames the ring is partly filled; the wide bounds below avoid tying the test to an
    // exact fill curve. By 0.55 s it must be full.
    Seconds(0.25f);
    EXPECT_TRUE(MarkerShown());
    auto* ring = ui->m_Hint_Img.Get();
    EXPECT_GT(ring->fillAmount(), 0.2f);
    EXPECT_LT(ring->fillAmount(), 0.8f);
    EXPECT_FALSE(ring->gameObject()->GetComponent<UIAnimation>()->enabled()) << "no pulse while it fills";
    Seconds(0.3f);
    EXPECT_EQ(ring->fillAmount(), 1);
    EXPECT_TRUE(ring->gameObject()->GetComponent<UIAnimation>()->enabled());

    // The marker sits on a model of the first box's kind.
    engine::Camera* camera = UI_Config::Instance()->MainCamera.Get();
    engine::Vec3 at = ui->m_Hint_Obj->position();
    bool onModel = false;
    // Any model of the right kind is accepted, since several may share it. The marker's position
    // is compared in screen coordinates, to within half a unit on each axis.
    for (const auto& child : Qel_GameTra::instance->m_Target_Tra->children()) {
        if (child->GetComponent<Qel_Model>()->modelID != game->boxIDList[0]) continue;
        engine::Vec3 p = camera->WorldToScreenPoint(child->position());
        onModel = onModel || (std::abs(p.x - at.x) < 0.5f && std::abs(p.y - at.y) < 0.5f);
    }
    EXPECT_TRUE(onModel);
}

TEST_F(PropsTest, AHintWhileNoBoxShowsAKindMarksNothingButIsSpent) {
    Start(1);
    Play();
    // Hidden first, so a marker seen later could only come from this hint.
    ui->m_Hint_Obj->SetActive(false);
    // With -1 in every box no model on the field matches a wanted kind. The ring still runs and
    // the hint is still spent.
    for (int& kind : game->boxIDList)
        kind = -1;
    Click(ui->m_Hint_Btn_Obj);
    Seconds(0.25f);
    EXPECT_FALSE(MarkerShown());
    EXPECT_GT(ui->m_Hint_Img->fillAmount(), 0.2f);
    EXPECT_LT(ui->m_Hint_Img->fillAmount(), 0.8f);
    EXPECT_EQ(UserData::GetHintNum(), 2);
}

// Unlike the case where no box shows a kind, an empty field leaves the stock at 3.
TEST_F(PropsTest, AHintWithNoTargetLeftDoesNothing) {
    Start(1);
    Play();
    ClearTargets();
    game->gameState = GameState::Playing; // before the win test ends the level
    Click(ui->m_Hint_Btn_Obj);
    Seconds(0.6f);
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(UserData::GetHintNum(), 3);
}

TEST_F(PropsTest, OnAWideLevelTheHintPansTheCameraToTheModel) {
    Start(30);
    ASSERT_EQ(game->levelType, 3);
    Play();
    Click(ui->m_Hint_Btn_Obj);
    Seconds(0.1f);
    EXPECT_FALSE(MarkerShown()) << "the marker waits for the camera";
    Seconds(0.15f);
    ASSERT_TRUE(MarkerShown());
    engine::Vec2 scope = game->camera_MoveScopes[1];
    float x = game->m_Camera_Obj->position().x;
    float v = ui->m_Map_Scrollbar->value();
    // The scrollbar value must agree with the camera after the pan: with a scope from -2 to 2 and
    // a value of 0.25, the camera belongs at -1.
    EXPECT_NEAR(x, std::clamp(scope.x + (scope.y - scope.x) * v, scope.x, scope.y), 1e-4f);
    engine::Vec3 marker = ui->m_Hint_Obj->position();
    EXPECT_GT(marker.x, 0);
    EXPECT_LT(marker.x, engine::Canvas::size().x) << "the hinted model is in view";
}

TEST_F(PropsTest, TheMagnetOnAWideLevelOnlySaysItCannotWork) {
    Start(30);
    ASSERT_EQ(game->levelType, 3);
    Play();
    // The refusal comes before the stock check: even at 0 the prompt appears and not the purchase
    // panel.
    for (int stock : {2, 0}) {
        SCOPED_TRACE(stock);
        UserData::SetMagnetNum(stock);
        Click(ui->m_Magnet_Btn_Obj);
        ASSERT_TRUE(PanelOpen(UIID::UI_Prompt));
        EXPECT_EQ(UI_Prompt::instance->m_Prompt_Info_Text->text(), UI_Config::GetTxt("txt_prompt_info_100"));
        EXPECT_FALSE(PanelOpen(UIID::UI_BuyProp));
        EXPECT_EQ(UserData::GetMagnetNum(), stock);
        EXPECT_EQ(Magnets(), 0);
        Seconds(2);
    }
}

TEST_F(PropsTest, TheMagnetSwoopsInPullsAndLeaves) {
    Start(36);
    ASSERT_EQ(game->levelType, 0);
    Play();
    // Counted before the press, because pulled models leave this parent.
    int distractors = Qel_GameTra::instance->m_Model_Tra->childCount();
    Click(ui->m_Magnet_Btn_Obj);
    EXPECT_EQ(UserData::GetMagnetNum(), 2);
    EXPECT_EQ(ui->m_MagnetNum_Text->text(), "2");
    ASSERT_EQ(Magnets(), 1);
    // The pull falls between 0.45 and 0.55 s after the press, so the count is checked on both
    // sides of it.
    Seconds(0.45f);
    EXPECT_EQ(PulledAway(), 0);
    Seconds(0.1f);
    // Three tenths of the distractors, rounded down and capped at magnetModelNum: 25 give 7 if the
    // cap allows it.
    EXPECT_EQ(PulledAway(), std::min(StaticData::magnetModelNum, static_cast<int>(distractors * 0.3f)));
    // Keeps the equality above from passing on a field too small to lose a model.
    EXPECT_GT(PulledAway(), 0);
    Seconds(1.3f);
    EXPECT_EQ(Magnets(), 0);
}

TEST_F(PropsTest, TheMagnetOnAFieldWithoutDistractorsIsSpentForNothing) {
    Start(33);
    ASSERT_EQ(game->levelType, 4);
    Play();
    ASSERT_EQ(Qel_GameTra::instance->m_Model_Tra->childCount(), 0);
    int targets = Qel_GameTra::instance->m_Target_Tra->childCount();
    Click(ui->m_Magnet_Btn_Obj);
    Seconds(2);
    EXPECT_EQ(UserData::GetMagnetNum(), 2);
    EXPECT_EQ(PulledAway(), 0);
    // Targets are never taken in place of distractors, or the level could lose models it needs
    // collected.
    EXPECT_EQ(Qel_GameTra::instance->m_Target_Tra->childCount(), targets);
}

TEST_F(PropsTest, ExtraTimeGrowsTheClockWhenItsFlightLands) {
    Start(3);
    Play();
    ui->OnHide_DigGuide(); // the clock runs
    float before = ui->curLevelTime;
    Click(ui->m_AddLevelTime_Btn_Obj);
    EXPECT_EQ(UserData::GetAddLevelTimeNum(), 2);
    Seconds(0.5f);
    EXPECT_LT(ui->curLevelTime, before) << "nothing added on the press";
    Seconds(0.5f);
    // One second has run since the press, so 100 on the clock with 60 to add should read 159. The
    // tolerance is three frames.
    EXPECT_NEAR(ui->curLevelTime, before - 1 + StaticData::addLevelTime, 0.05f);
}

TEST_F(PropsTest, TheFreezeStopsTheClockAtOnceAndShowsWhenItsFlightLands) {
    Start(3);
    Play();
    ui->OnClick_CoolTime_Btn();
    EXPECT_TRUE(ui->isCoolTime);
    // No frame has run since the press, so the freeze still has its full length.
    EXPECT_EQ(ui->coolTime, StaticData::coolTime);
    EXPECT_EQ(UserData::GetCoolTimeNum(), 2);
    // The press itself changes the state and the stock; only the display waits for the flight.
    EXPECT_FALSE(Shown(ui->m_CoolTime_Obj));
    float clock = ui->curLevelTime;
    Seconds(1);
    EXPECT_EQ(ui->curLevelTime, clock);
    EXPECT_TRUE(Shown(ui->m_CoolTime_Obj));
}
