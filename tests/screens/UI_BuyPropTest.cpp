/*
 * Exercises the panel that sells props during a level, for gold or after a reward video.
 * OpenForHint reaches it as a player would, by pressing the hint button with no hints left, and
 * the tests then click its buttons or call Init again to show another prop or another video count.
 * Opening it pauses the game, and a purchase resumes play. The profile is updated at once, whereas
 * labels and the closing of the panel follow after a short animation, so those checks wait for
 * simulated time.
 */
#include "screens/UI_BuyProp.h"

#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "screens/UI_Top.h"

#include <string>

namespace {

class BuyPropTest : public MainLoopTest {
protected:
    // Level 31 has every sellable prop unlocked; the hint runs out and its panel opens.
    void OpenForHint(int gold) {
        // The hint count must be zero before the click, since running out is what makes the button
        // open the shop panel. Gold is set before it too, so the panel opens with the amount under
        // test.
        Start(31);
        Play();
        UserData::SetGold(gold);
        UserData::SetHintNum(0);
        Click(ui->m_Hint_Btn_Obj);
        panel = UIManager::GetUi(UIID::UI_BuyProp)->GetComponent<UI_BuyProp>();
        ASSERT_TRUE(Shown(panel->gameObject()));
    }
    // Reads through `panel`, so OpenForHint has to run first.
    bool AddGoldShown() const { return Shown(panel->m_AddGold_Btn_Obj); }

    UI_BuyProp* panel = nullptr;
};

} // namespace

TEST_F(BuyPropTest, EachPropShowsItsPackPriceAndPicture) {
    struct Case {
        int type, num, price;
    };
    OpenForHint(0);
    // The type is also the index into the game's prop sprites, which is why the picture is looked
    // up with the same number as the pack and its price.
    for (const Case& c : {Case{2, StaticData::buyNum_Hint, StaticData::buyPrice_Hint},
                          Case{3, StaticData::buyNum_CoolTime, StaticData::buyPrice_CoolTime},
                          Case{4, StaticData::buyNum_Magnet, StaticData::buyPrice_Magnet},
                          Case{5, StaticData::buyNum_AddLevelTime, StaticData::buyPrice_AddLevelTime}}) {
        SCOPED_TRACE(c.type);
        panel->Init(c.type, nullptr);
        EXPECT_EQ(panel->buyType, c.type);
        EXPECT_EQ(panel->buyNum, c.num);
        EXPECT_EQ(panel->m_BuyPrice_Text->text(), std::to_string(c.price));
        EXPECT_EQ(panel->m_AddPropNum_Text->text(), "+" + std::to_string(c.num));
        EXPECT_EQ(panel->m_Prop_Img->sprite(), game->m_Prop_Sprites[c.type]);
    }
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_Top))) << "the bar shows the gold to spend";
}

TEST_F(BuyPropTest, APurchaseLeavingNoGoldResumesPlayAndThePackShowsWhenItLands) {
    // The gold equals the price, the smallest amount that buys a pack, so nothing is left
    // afterwards.
    OpenForHint(StaticData::buyPrice_Hint);
    Click(panel->m_Buy_Btn_Obj);
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_EQ(game->gameState, GameState::Playing);
    EXPECT_FALSE(Shown(UIManager::GetUi(UIID::UI_Top)));
    EXPECT_EQ(UserData::GetHintNum(), StaticData::buyNum_Hint) << "stored with its price";
    // The count is already stored by now; the wait is for the label and for the panel to go.
    Seconds(0.75f);
    EXPECT_EQ(ui->m_HintNum_Text->text(), std::to_string(StaticData::buyNum_Hint));
    EXPECT_FALSE(Shown(panel->gameObject()));
}

TEST_F(BuyPropTest, ShortOfGoldThePromptShowsAndNothingChanges) {
    OpenForHint(StaticData::buyPrice_Hint - 1);
    Click(panel->m_Buy_Btn_Obj);
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_Prompt)));
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), StaticData::buyPrice_Hint - 1);
    EXPECT_EQ(UserData::GetHintNum(), 0);
    // A refused purchase must not resume the level: the game stays paused behind the panel.
    EXPECT_EQ(game->gameState, GameState::Pause);
    EXPECT_TRUE(Shown(panel->gameObject()));
}

TEST_F(BuyPropTest, TheGoldForVideoButtonShowsAfterAMomentWhileTheDayLasts) {
    struct Case {
        int watched;
        bool shown;
    };
    OpenForHint(0);
    // The cases sit on both sides of the daily limit: with one video left the button still appears
    // and the label reads 1, and at the limit the label reads 0 and the button stays hidden.
    for (const Case& c : {Case{0, true}, Case{StaticData::addGold_LookADNum - 1, true},
                          Case{StaticData::addGold_LookADNum, false}}) {
        SCOPED_TRACE(c.watched);
        UserData::SetFreeDrawGoldNum(c.watched);
        panel->Init(2, nullptr);
        // Init must hide the button again, even when the case before left it showing.
        EXPECT_FALSE(AddGoldShown());
        EXPECT_EQ(panel->m_LookADNum_Text->text(), std::to_string(StaticData::addGold_LookADNum - c.watched));
        EXPECT_EQ(panel->m_AddGoldNum_Text->text(), "+" + std::to_string(StaticData::lookAD_AddGoldNum));
        // The two waits bracket a delay of about half a second: still hidden at 0.45, decided by
        // 0.55.
        Seconds(0.45f);
        EXPECT_FALSE(AddGoldShown());
        Seconds(0.1f);
        EXPECT_EQ(AddGoldShown(), c.shown);
    }
}

TEST_F(BuyPropTest, TheLastRewardOfTheDayHidesTheButtonAtOnceAndItsGoldFliesIn) {
    OpenForHint(0);
    // One short of the limit, so the single reward below uses up the day.
    UserData::SetFreeDrawGoldNum(StaticData::addGold_LookADNum - 1);
    panel->Init(2, nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(AddGoldShown());
    // Calling the reward handler directly stands for a video watched to its end. The count and the
    // button must change at once; the gold is checked after its flight.
    panel->OnAddGold();
    EXPECT_FALSE(AddGoldShown());
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), StaticData::addGold_LookADNum);
    EXPECT_EQ(panel->m_LookADNum_Text->text(), "0");
    Seconds(0.75f);
    EXPECT_EQ(UserData::GetGold(), StaticData::lookAD_AddGoldNum);
    EXPECT_EQ(UI_Top::instance->m_GoldNum_Text->text(), std::to_string(StaticData::lookAD_AddGoldNum));
    EXPECT_TRUE(Shown(panel->gameObject())) << "the panel stays to spend the new gold";
}

TEST_F(BuyPropTest, AVideoThatNeverPaysChangesNothing) {
    OpenForHint(0);
    // The button appears about half a second after opening, so the click has to wait for it.
    Seconds(0.6f);
    Click(panel->m_AddGold_Btn_Obj);
    Seconds(2);
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), 0);
    EXPECT_TRUE(Shown(panel->gameObject()));
}
