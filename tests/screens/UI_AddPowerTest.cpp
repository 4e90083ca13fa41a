/*
 * Exercises the energy panel from the click that opens it to the moment it closes: its labels, its
 * recovery countdown, the purchase with gold and the reward video. OpenAt puts the profile and the
 * recovery clock in a chosen state, refreshes the top bar and clicks its add-energy button; most
 * tests then work on the open panel. Stored values are read straight after a click, while closing
 * and the bar's energy label are checked once simulated time has passed.
 */
#include "screens/UI_AddPower.h"

#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/widgets/Text.h"
#include "screens/UI_Prompt.h"
#include "screens/UI_Top.h"

#include <string>

namespace {

class AddPowerTest : public MainLoopTest {
protected:
    // The home screen at `power` energy and `gold`, the recovery clock started `ago` seconds
    // back, and the energy panel opened from the bar.
    void OpenAt(int power, int gold = 0, int ago = 60) {
        // The bar must exist before it can be refreshed or clicked, so Start comes first. The
        // refresh follows the profile writes, so the bar shows the new energy when its button is
        // pressed.
        Start();
        RestartClock(ago);
        UserData::SetPower(power);
        UserData::SetGold(gold);
        UI_Top::instance->OnInit_Power();
        Click(UI_Top::instance->m_AddPower_Btn_Obj);
        panel = UI_AddPower::instance;
        ASSERT_TRUE(panel && Open());
    }
    // The recovery clock as if started `ago` seconds back; the wall clock itself never goes back,
    // which the profile would take for a clock set back.
    static void RestartClock(int ago) {
        engine::PreferenceStore::Instance().SetString("time_power",
                                                      engine::WallClock::Now().AddSeconds(-ago).ToStamp());
    }
    bool Open() const { return Shown(panel->gameObject()); }

    UI_AddPower* panel = nullptr;
};

} // namespace

TEST_F(AddPowerTest, ShowsTheEnergyTheCountdownAndTheGoldOfferOnlyAtZero) {
    struct Case {
        int power;
        bool goldOffer;
    };
    OpenAt(0);
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_Top)));
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{4, false}}) {
        SCOPED_TRACE(c.power);
        UserData::SetPower(c.power);
        // The same open panel serves each case, so Init has to run again for it to take up the
        // energy just set.
        panel->Init();
        EXPECT_EQ(panel->m_CurPowerNum_Text->text(), std::to_string(c.power));
        EXPECT_EQ(panel->m_ADsAddPowerNum_Text->text(), "+1");
        EXPECT_EQ(panel->m_GoldAddPowerNum_Text->text(), "+5");
        EXPECT_TRUE(Shown(panel->m_FreeAddPower_Item_Obj));
        EXPECT_EQ(Shown(panel->m_BuyPower_Item_Obj), c.goldOffer);
        if (c.goldOffer) {
            EXPECT_EQ(panel->m_BuyPrice_Text->text(), "200");
        }
    }
}

TEST_F(AddPowerTest, TheCountdownRunsEachFrame) {
    OpenAt(2);
    // Both times rest on a recovery period of 30 minutes: 1800 seconds less the 60 already run
    // leave 1740, shown as 29:00, and 75 more leave 1665, shown as 27:45.
    EXPECT_EQ(panel->m_RecoveryTime_Text->text(), "29:00");
    engine::WallClock::Advance(75);
    host.RunFrames(1);
    EXPECT_EQ(panel->m_RecoveryTime_Text->text(), "27:45");
}

TEST_F(AddPowerTest, ShortOfGoldThePromptShowsAndNothingChanges) {
    // One less than the price is the largest amount that must still be refused.
    OpenAt(0, StaticData::buyPowerPrice - 1);
    Click(panel->m_BuyPower_Btn_Obj);
    EXPECT_TRUE(Shown(UIManager::GetUi(UIID::UI_Prompt)));
    EXPECT_EQ(UI_Prompt::instance->m_Prompt_Info_Text->text(), UI_Config::GetTxt("txt_prompt_info_0"));
    // The wait gives a delayed change time to show up before the profile is compared.
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), StaticData::buyPowerPrice - 1);
    EXPECT_EQ(UserData::GetPower(), 0);
    EXPECT_TRUE(Open());
}

TEST_F(AddPowerTest, BoughtEnergyIsStoredWithItsPriceAndTheBarShowsBoth) {
    // Gold equal to the price must be enough, and leaves exactly zero.
    OpenAt(0, StaticData::buyPowerPrice);
    Click(panel->m_BuyPower_Btn_Obj);
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_EQ(UserData::GetPower(), StaticData::maxPower) << "in the same commit as the gold";
    EXPECT_EQ(UI_Top::instance->m_GoldNum_Text->text(), "0") << "the bar shows the gold left at once";
    Seconds(0.75f);
    EXPECT_EQ(UI_Top::instance->m_PowerNum_Text->text(), "5");
    EXPECT_FALSE(Open());
}

TEST_F(AddPowerTest, ClosesItselfWhenEnergyIsFullAndNoCountdownIsLeft) {
    // With 60 seconds already run, advancing by the period less 60 completes one period, which
    // lifts 4 to the full 5.
    OpenAt(4, 0, 60);
    // The last point arrives through the bar as the countdown runs out.
    engine::WallClock::Advance(StaticData::powerRecoveryTime - 60);
    Seconds(0.1f);
    EXPECT_EQ(UserData::GetPower(), 5);
    Seconds(0.6f);
    EXPECT_FALSE(Open());
}

TEST_F(AddPowerTest, AStartWithoutEnergyOpensThePanel) {
    // OpenAt is not used here, so `panel` stays null and the checks go through the static
    // instance.
    Start();
    UserData::SetPower(0);
    Click(ui->m_StartGame_Btn_Obj);
    ASSERT_TRUE(UI_AddPower::instance);
    EXPECT_TRUE(Shown(UI_AddPower::instance->gameObject()));
    EXPECT_EQ(game->gameState, GameState::Main);
}

TEST_F(AddPowerTest, AVideoThatNeverPaysKeepsThePanelOpen) {
    OpenAt(2);
    Click(panel->m_FreeAddPower_Btn_Obj);
    Seconds(2);
    EXPECT_EQ(UserData::GetPower(), 2);
    EXPECT_TRUE(Open());
}
