/*
 * Checks the flight of award icons against the profile: an award is in UserData as soon as
 * OnAddAwardAnim returns, while the label on screen follows when the icons land. The fixture
 * counts live icons before and after a call, so each test sees what one award sent off. The first
 * argument is the award's code: 0 for gold, 1 for energy and 2 to 5 for the props. Landing is
 * pinned by looking at 0.65 s, when the label is still old, and again at 0.75 s.
 */
#include "MainLoopFixture.h"
#include "engine/widgets/Text.h"
#include "screens/UI_Top.h"
#include "ui/AddItem_Anim.h"

#include <string>

namespace {

class AwardFlightTest : public MainLoopTest {
protected:
    // Icons in flight on the screen.
    int Icons() const {
        int n = 0;
        // Icons already marked for destruction can still be in the child list, so they are left
        // out, as is a child without AddItem_Anim.
        for (const auto& child : game->m_AwardIcon_Tra->children())
            if (!child->IsDestroying() && child->GetComponent<AddItem_Anim>()) ++n;
        return n;
    }
    // Icons a fresh award of `type` and `num` sends off.
    int IconsOf(int type, int num) {
        // Taking the difference lets earlier icons stay in the air; no frame runs between the two
        // counts, so none can land in between.
        int before = Icons();
        game->OnAddAwardAnim(type, num, {540, 900, 0});
        return Icons() - before;
    }
    static std::string GoldLabel() { return UI_Top::instance->m_GoldNum_Text->text(); }
};

} // namespace

TEST_F(AwardFlightTest, GoldSendsFiveToNineCoinsIsStoredAtOnceAndShowsWhenItLands) {
    Start();
    int least = 100, most = 0;
    // Were the five counts equally likely, thirty draws would miss a given one with a chance of
    // 0.8^30, about 0.1%. Each award is worth 0, so gold is still 0 for the checks below.
    for (int i = 0; i < 30; ++i) {
        int n = IconsOf(0, 0);
        least = std::min(least, n);
        most = std::max(most, n);
    }
    EXPECT_EQ(least, 5);
    EXPECT_EQ(most, 9);
    Seconds(2);

    ASSERT_TRUE(Shown(UIManager::GetUi(UIID::UI_Top)));
    game->OnAddAwardAnim(0, 100, {540, 900, 0});
    EXPECT_EQ(UserData::GetGold(), 100) << "nothing granted waits for the flight";
    Seconds(0.65f);
    EXPECT_EQ(GoldLabel(), "0");
    Seconds(0.1f);
    EXPECT_EQ(GoldLabel(), "100");
}

TEST_F(AwardFlightTest, GoldWithTheBarClosedGoesStraightIntoTheProfile) {
    Start();
    Play();
    ASSERT_FALSE(Shown(UIManager::GetUi(UIID::UI_Top)));
    game->OnAddAwardAnim(0, 100, {540, 900, 0});
    Seconds(0.75f);
    EXPECT_EQ(UserData::GetGold(), 100);
    EXPECT_EQ(GoldLabel(), "0"); // redrawn when the bar next shows
}

TEST_F(AwardFlightTest, EnergyFliesAsOneIconIsCappedAndShowsWhenItLands) {
    struct Case {
        int before, num, after;
    };
    Start();
    for (const Case& c : {Case{3, 0, 3}, Case{2, 1, 3}, Case{1, 5, 5}}) {
        SCOPED_TRACE(c.num);
        UserData::SetPower(c.before);
        // Redraws the label from the stock just set, so the check at 0.65 s finds c.before.
        UI_Top::instance->Init();
        EXPECT_EQ(IconsOf(1, c.num), 1);
        EXPECT_EQ(UserData::GetPower(), c.after);
        Seconds(0.65f);
        EXPECT_EQ(UI_Top::instance->m_PowerNum_Text->text(), std::to_string(c.before));
        Seconds(0.1f);
        EXPECT_EQ(UI_Top::instance->m_PowerNum_Text->text(), std::to_string(c.after));
    }
}

TEST_F(AwardFlightTest, PropsFlyOneIconAUnitAndRefreshTheirButton) {
    struct Case {
        int type;
        int (*stock)();
        engine::Handle<engine::Text> UI_Main::*count; // null for the always-locked freeze
    };
    Start(31);
    Play();
    for (const Case& c :
         {Case{2, UserData::GetHintNum, &UI_Main::m_HintNum_Text}, Case{3, UserData::GetCoolTimeNum, nullptr},
          Case{4, UserData::GetMagnetNum, &UI_Main::m_MagnetNum_Text},
          Case{5, UserData::GetAddLevelTimeNum, &UI_Main::m_AddLevelTimeNum_Text}}) {
        SCOPED_TRACE(c.type);
        int before = c.stock();
        EXPECT_EQ(IconsOf(c.type, 3), 3);
        // A prop award of 0 sends nothing, unlike gold and energy, which fly even then.
        EXPECT_EQ(IconsOf(c.type, 0), 0);
        EXPECT_EQ(c.stock(), before + 3);
        Seconds(0.65f);
        if (c.count) {
            EXPECT_EQ((ui->*c.count)->text(), std::to_string(before));
        }
        Seconds(0.1f);
        if (c.count) {
            EXPECT_EQ((ui->*c.count)->text(), std::to_string(before + 3));
        }
    }
    EXPECT_FALSE(ui->m_CoolTime_Btn_Obj->GetChild(1)->activeSelf()) << "the freeze stays locked";
}

TEST_F(AwardFlightTest, AnUnknownCodeFliesNothingAndGrantsNothing) {
    Start();
    // The codes just outside the known range of 0 to 5.
    for (int type : {-1, 6}) {
        EXPECT_EQ(IconsOf(type, 50), 0);
        Seconds(1);
        EXPECT_EQ(UserData::GetGold(), 0);
        EXPECT_EQ(UserData::GetPower(), 5);
    }
}
