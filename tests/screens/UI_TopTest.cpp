/*
 * Checks the energy and gold shown in the top bar, and the spending that goes through it. The
 * fixture builds a bare bar from child objects and hands them to UI_Top's fields; opening the
 * panel then reads the profile and credits the energy recovered while away. Energy, its recovery
 * stamp and the infinite time live outside the panel, so tests that need a certain state write it
 * before Open. The maximum is 5 points and one point takes 1800 seconds.
 */
#include "screens/UI_Top.h"

#include "ScreensFixture.h"
#include "engine/storage/PreferenceStore.h"
#include "profile/UserData.h"
#include "screens/UI_Prompt.h"

using engine::GameObject;
using engine::Text;

namespace {

class UITopTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        top = AddPanel<UI_Top>(UIID::UI_Top);
        GameObject* bar = top->gameObject();
        top->m_Power_Obj = Child(bar, "Power");
        power = Label(top->m_Power_Obj.Get(), "PowerNum");
        top->m_PowerNum_Text = power;
        infinite = Child(bar, "Infinite");
        top->m_Infinite_Img_Obj = infinite;
        countdown = Label(bar, "RecoveryTime");
        top->m_PowerRecoveryTime_Text = countdown;
        full = Child(bar, "FullInfo");
        top->m_FullInfo_Obj = full;
        addPower = ButtonObj(bar, "AddPower");
        top->m_AddPower_Btn_Obj = addPower;
        top->m_Gold_Obj = Child(bar, "Gold");
        gold = Label(bar, "GoldNum");
        top->m_GoldNum_Text = gold;
        addGold = ButtonObj(bar, "AddGold");
        top->m_AddGold_Btn_Obj = addGold;
        // Plain panels are enough for the two targets, since the tests ask only whether they are
        // open.
        AddPlainPanel(UIID::UI_AddPower);
        AddPlainPanel(UIID::UI_Shop);
    }
    void Open() { UIManager::OpenUI(UIID::UI_Top, UIID::UI_None); }
    // The recovery clock started `seconds` ago.
    // The recovery clock as if started `seconds` back (ahead, when negative); the wall clock itself
    // never goes back, which the profile would take for a clock set back.
    void StampAgo(int seconds) {
        // Written straight to the store, under the key behind UserData's "power" time. With 1799
        // the stamp lies 1799 seconds back; with -60 it lies a minute ahead.
        engine::PreferenceStore::Instance().SetString(
            "time_power", engine::WallClock::Now().AddSeconds(-seconds).ToStamp());
    }
    std::string Stamp() const { return UserData::GetTodayTime("power"); }
    std::string Now() const { return engine::WallClock::Now().ToStamp(); }
    bool CountdownShown() const { return countdown->gameObject()->activeSelf(); }

    UI_Top* top = nullptr;
    Text* power = nullptr;
    Text* countdown = nullptr;
    Text* gold = nullptr;
    GameObject* infinite = nullptr;
    GameObject* full = nullptr;
    GameObject* addPower = nullptr;
    GameObject* addGold = nullptr;
};

} // namespace

TEST_F(UITopTest, FullEnergyShowsTheNoticeAndTheAddButtonDoesNothing) {
    Open();
    EXPECT_EQ(power->text(), "5");
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(top->isRecovery);
    Click(addPower);
    EXPECT_FALSE(IsOpen(UIID::UI_AddPower));
}

TEST_F(UITopTest, StartingAtFullEnergyStartsTheRecoveryClock) {
    Open();
    // Ten minutes pass at full energy and must not count: a clock running since Open would leave
    // 20:00, but the one started by the spending shows 30:00.
    engine::WallClock::Advance(600);
    ASSERT_TRUE(top->OnSubPower(1));
    EXPECT_EQ(Stamp(), Now());
    EXPECT_EQ(power->text(), "4");
    // Closing and opening again makes the bar rebuild its state from the profile.
    UIManager::CloseUIByID(UIID::UI_Top);
    Open();
    EXPECT_EQ(power->text(), "4");
    EXPECT_EQ(countdown->text(), "30:00");
    EXPECT_TRUE(CountdownShown());
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(top->isRecovery);
}

TEST_F(UITopTest, SpendingBelowTheMaximumKeepsTheRecoveryClock) {
    UserData::SetPower(3);
    StampAgo(100);
    Open();
    ASSERT_TRUE(top->OnSubPower(1));
    EXPECT_EQ(UserData::GetPower(), 2);
    // At 3 of 5 a recovery is already running; a fresh stamp would throw away the 100 seconds
    // gained so far.
    EXPECT_NE(Stamp(), Now());
}

TEST_F(UITopTest, TooLittleEnergyOpensTheEnergyPanelAndSpendsNothing) {
    UserData::SetPower(0);
    // 100 seconds are too few to earn a point on opening, so the energy is still 0 when the
    // spending is tried.
    StampAgo(100);
    Open();
    EXPECT_FALSE(top->OnSubPower(1));
    EXPECT_EQ(UserData::GetPower(), 0);
    EXPECT_TRUE(IsOpen(UIID::UI_AddPower));
}

TEST_F(UITopTest, TimeAwayCreditsWholePeriodsAndDropsTheRest) {
    struct Case {
        int energy, awaySeconds, shown;
        bool full;
    };
    // 3900 s is two periods and 300 s over: 2 + 2 = 4, and the 300 s are dropped. Five hours are
    // ten periods, but 4 + 10 stops at 5. Exactly 1800 s credits nothing on opening and shows
    // 00:00.
    for (Case c : {Case{2, 3900, 4, false}, Case{4, 5 * 3600, 5, true}, Case{3, 1800, 3, false}}) {
        SCOPED_TRACE(c.awaySeconds);
        UserData::SetPower(c.energy);
        StampAgo(c.awaySeconds);
        Open();
        EXPECT_EQ(power->text(), std::to_string(c.shown));
        EXPECT_EQ(UserData::GetPower(), c.shown);
        EXPECT_EQ(full->activeSelf(), c.full);
        EXPECT_EQ(CountdownShown(), !c.full);
        // A credit restarts the clock from now, which is why the countdown then shows 30:00.
        if (c.shown != c.energy) {
            EXPECT_EQ(Stamp(), Now());
        }
        if (!c.full) {
            EXPECT_EQ(countdown->text(), c.awaySeconds == 1800 ? "00:00" : "30:00");
        }
        // The next case needs a real opening, as that is where time away is credited.
        UIManager::CloseUIByID(UIID::UI_Top);
    }
}

TEST_F(UITopTest, TheLastSecondOfTheCountdownCreditsExactlyOnePoint) {
    UserData::SetPower(3);
    StampAgo(1799);
    Open();
    Frames(2);
    EXPECT_EQ(countdown->text(), "00:01");
    engine::WallClock::Advance(1);
    Frames(1);
    EXPECT_EQ(power->text(), "4");
    EXPECT_EQ(countdown->text(), "30:00");
    // Further frames must not credit the same second again; the restarted stamp prevents it.
    Frames(30);
    EXPECT_EQ(UserData::GetPower(), 4);
    EXPECT_TRUE(top->isRecovery);
}

TEST_F(UITopTest, AStampInTheFutureCreditsNothingAndShowsAFullPeriod) {
    UserData::SetPower(3);
    StampAgo(-60);
    Open();
    Frames(5);
    // Counting from a stamp 60 s ahead would give 31:00, so the display stops at one period.
    EXPECT_EQ(countdown->text(), "30:00");
    EXPECT_EQ(UserData::GetPower(), 3);
}

TEST_F(UITopTest, InfiniteEnergyShowsItsTimeAndEndsInTheRecoveryState) {
    UserData::SetPower(3);
    StampAgo(600);
    UserData::SetInfinitePower(7200);
    Open();
    EXPECT_FALSE(power->gameObject()->activeSelf());
    EXPECT_TRUE(infinite->activeSelf());
    // Called directly, so no frame time is taken off before the text is read.
    top->OnUpdate_RecoverPower();
    EXPECT_EQ(countdown->text(), "02:00:00");
    UserData::SetInfinitePower(3600);
    top->OnUpdate_RecoverPower();
    // One hour exactly still reads as minutes, while two hours get an hour field.
    EXPECT_EQ(countdown->text(), "60:00");
    Click(addPower);
    EXPECT_FALSE(IsOpen(UIID::UI_AddPower));

    // The timer runs down in whole seconds of frame time.
    UserData::SetInfinitePower(0.05f);
    // At 60 frames a second, 63 frames pass one whole-second step, enough to use up the 0.05 s
    // left.
    Frames(63);
    EXPECT_TRUE(power->gameObject()->activeSelf());
    EXPECT_EQ(power->text(), "3");
    EXPECT_FALSE(infinite->activeSelf());
    EXPECT_TRUE(top->isRecovery);
    // The stamp of 600 s ago was left alone by the infinite time: 1800 - 600 = 1200 s, or 20:00.
    EXPECT_EQ(countdown->text(), "20:00");
}

TEST_F(UITopTest, InfiniteEnergyAtFullEnergyShowsItsTimeNotTheNotice) {
    Open();
    ASSERT_FALSE(CountdownShown());
    UserData::SetInfinitePower(600);
    // The bar is open already, so it has to be told to look at the infinite time.
    top->OnInit_Power();
    Frames(2);
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(countdown->text(), "10:00");
    Frames(60);
    EXPECT_EQ(countdown->text(), "09:59");
    EXPECT_TRUE(top->OnSubPower(1));
    // The spending succeeds but costs nothing while energy is infinite.
    EXPECT_EQ(UserData::GetPower(), 5);
}

TEST_F(UITopTest, GoldUsesTheShortMoneyFormat) {
    for (auto [amount, text] : {std::pair{1234, "1.23K"}, {999, "999"}, {0, "0"}}) {
        UserData::SetGold(amount);
        Open();
        EXPECT_EQ(gold->text(), text);
    }
    // The last amount in the loop was 0, so one coin makes 1.
    top->OnAddGold(1);
    EXPECT_EQ(gold->text(), "1");
}

TEST_F(UITopTest, TooLittleGoldShowsThePromptAndSpendsNothing) {
    // A real prompt takes the place of a plain panel here because its message is read.
    auto* prompt = AddPanel<UI_Prompt>(UIID::UI_Prompt);
    prompt->m_Prompt_Info_Text = Label(prompt->gameObject(), "Info");
    UserData::SetGold(99);
    Open();
    EXPECT_FALSE(top->OnSubGold(100));
    EXPECT_EQ(UserData::GetGold(), 99);
    EXPECT_TRUE(IsOpen(UIID::UI_Prompt));
    EXPECT_EQ(prompt->m_Prompt_Info_Text->text(), "Not enough gold!");
    // Spending the whole balance is allowed: 99 - 99 = 0.
    EXPECT_TRUE(top->OnSubGold(99));
    EXPECT_EQ(UserData::GetGold(), 0);
}

TEST_F(UITopTest, ButtonsOpenTheirPanels) {
    // One point below the maximum, since at full energy the add button does nothing.
    UserData::SetPower(4);
    StampAgo(10);
    Open();
    Click(addPower);
    EXPECT_TRUE(IsOpen(UIID::UI_AddPower));
    // The shop is switched off in the tuning table.
    Click(addGold);
    EXPECT_FALSE(IsOpen(UIID::UI_Shop));
}
