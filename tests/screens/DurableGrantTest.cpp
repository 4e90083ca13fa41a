/*
 * Runs one test body over five purchases and claims, each reached through its own panel's buttons.
 * A case first sets the balances it will read, then presses, waits kQuitAfter and compares cost
 * and grant in UserData. Gold is set to the exact price before a purchase, so a balance of 0 shows
 * that the price was taken in full. The two helpers stop just short of the press under test, which
 * stays in the switch.
 */
#include "MainLoopFixture.h"
#include "ads/GameAdvert.h"
#include "core/StaticData.h"
#include "screens/UI_AddPower.h"
#include "screens/UI_BuyProp.h"
#include "screens/UI_OpenChest.h"
#include "screens/UI_Top.h"

#include <string>

namespace {

// What a press pays for is stored with what it costs: 0.3 s after the press, long before the
// flight lands, a quit (which commits what the profile holds) keeps both.
enum class Grant { PropPack, Energy, LevelChest, StarChest, GoldForVideo };

class DurableGrantTest : public MainLoopTest, public ::testing::WithParamInterface<Grant> {
protected:
    static constexpr float kQuitAfter = 0.3f;

    void BuyPropPanel() {
        Start(31);
        Play();
        // With no hint in stock the hint button opens the buy panel; it also lets the stock be
        // compared with buyNum_Hint directly.
        UserData::SetHintNum(0);
        Click(ui->m_Hint_Btn_Obj);
        buy = UIManager::GetUi(UIID::UI_BuyProp)->GetComponent<UI_BuyProp>();
    }
    // Takes 0 for the level chest and 1 for the star chest, and returns with the chest opened but
    // its prize not yet claimed.
    UI_OpenChest* ClaimableChest(int type) {
        Start(StaticData::levelChestTarget);
        // The 7 stars above the target must survive the claim, which shows that one target's worth
        // is taken and the rest is kept.
        if (type == 1) UserData::SetStar(StaticData::starChestTarget + 7);
        ui->Init();
        Click(type == 0 ? ui->m_LevelChest_Btn_Obj : ui->m_StarChest_Btn_Obj);
        auto* chest = UIManager::GetUi(UIID::UI_OpenChest)->GetComponent<UI_OpenChest>();
        // An interstitial over the panel has to be gone before the next press can reach the chest.
        CloseInterstitial();
        Click(chest->m_Open_Btn_Obj);
        return chest;
    }

    // Set by BuyPropPanel alone, and null in the cases that don't call it.
    UI_BuyProp* buy = nullptr;
};

TEST_P(DurableGrantTest, IsStoredWithItsPrice) {
    switch (GetParam()) {
    case Grant::PropPack:
        BuyPropPanel();
        UserData::SetGold(StaticData::buyPrice_Hint);
        Click(buy->m_Buy_Btn_Obj);
        Seconds(kQuitAfter);
        EXPECT_EQ(UserData::GetGold(), 0);
        EXPECT_EQ(UserData::GetHintNum(), StaticData::buyNum_Hint);
        break;
    case Grant::Energy: {
        Start();
        UserData::SetPower(0);
        UserData::SetGold(StaticData::buyPowerPrice);
        Click(UI_Top::instance->m_AddPower_Btn_Obj);
        Click(UIManager::GetUi(UIID::UI_AddPower)->GetComponent<UI_AddPower>()->m_BuyPower_Btn_Obj);
        Seconds(kQuitAfter);
        EXPECT_EQ(UserData::GetGold(), 0);
        EXPECT_EQ(UserData::GetPower(), StaticData::buyAddPower);
        break;
    }
    case Grant::LevelChest: {
        UI_OpenChest* chest = ClaimableChest(0);
        int hints = UserData::GetHintNum();
        Click(chest->m_Claim_Btn_Obj);
        Seconds(kQuitAfter);
        EXPECT_TRUE(UserData::IsDrawLevelChest(0));
        EXPECT_EQ(UserData::GetGold(), chest->goldNum);
        // The prize may be either prop, so both stocks are added up; the added-time stock is taken
        // to be 0 before the claim.
        EXPECT_GT(UserData::GetHintNum() + UserData::GetAddLevelTimeNum(), hints);
        break;
    }
    case Grant::StarChest: {
        UI_OpenChest* chest = ClaimableChest(1);
        Click(chest->m_Claim_Btn_Obj);
        Seconds(kQuitAfter);
        EXPECT_EQ(UserData::GetStar(), 7);
        EXPECT_EQ(UserData::GetGold(), chest->goldNum);
        break;
    }
    case Grant::GoldForVideo:
        BuyPropPanel();
        UserData::SetGold(0);
        Seconds(0.6f);
        RunUntil([] { return GameAdvert::instance->IsLookAD(); });
        Click(buy->m_AddGold_Btn_Obj);
        Video(true, 0.5f + kQuitAfter);
        EXPECT_EQ(UserData::GetFreeDrawGoldNum(), 1);
        EXPECT_EQ(UserData::GetGold(), StaticData::lookAD_AddGoldNum);
        break;
    }
}

std::string GrantName(const ::testing::TestParamInfo<Grant>& info) {
    // Indexed by the enum's value, so the names must keep the order of Grant. Test names may hold
    // only letters, digits and underscores.
    constexpr const char* kNames[] = {"PropPack", "Energy", "LevelChest", "StarChest", "GoldForVideo"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Grants, DurableGrantTest,
                         ::testing::Values(Grant::PropPack, Grant::Energy, Grant::LevelChest,
                                           Grant::StarChest, Grant::GoldForVideo),
                         GrantName);

} // namespace
