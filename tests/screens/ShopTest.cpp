/*
 * Runs the shop and the ad-removal panel inside the started game and checks what their offers show
 * and what they grant. Each test calls Start, opens a panel, then requests a purchase and answers
 * it as completed, or triggers a video reward directly. Results are read back from the profile
 * behind UserData and from the active state of scene objects. Expected grants come from the fields
 * of the offers themselves, so amounts can change in the scene without breaking these checks.
 */
#include "MainLoopFixture.h"
#include "analytics/StatisticData.h"
#include "core/StaticData.h"
#include "engine/services/Store.h"
#include "screens/UI_Main_NoADsBtn.h"
#include "screens/UI_NoADs.h"
#include "screens/UI_Shop.h"
#include "screens/UI_Shop_Item_2.h"
#include "screens/UI_Shop_Item_3.h"

#include <algorithm>

using engine::GameObject;
using engine::PurchaseResult;
using engine::Store;

namespace {

class ShopTest : public MainLoopTest {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        Store::Open({});
    }
    void TearDown() override {
        Store::Close();
        MainLoopTest::TearDown();
    }
    // Closes the shop before opening it, so entries that were already on screen are set up again
    // from the current profile. Tests call this after changing the day's count.
    GameObject* OpenShop() {
        UIManager::CloseUIByID(UIID::UI_Shop);
        return UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    }
    // The name must match an object directly under the shop's list that carries a T; the lookup
    // result is dereferenced unchecked.
    template <class T> T* Entry(const std::string& name) {
        return host.scene().FindPath("/UI_Config/Canvas/UI_Shop/UI/List/" + name)->GetComponent<T>();
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, but it does skip the
    // answer to a purchase that never began.
    static void Buy(const std::string& productId) {
        ASSERT_TRUE(Store::Purchase(productId));
        Store::Answer(PurchaseResult::Completed);
    }
};

TEST_F(ShopTest, AVideoEntryCountsDownTheDayAndABuyEntryAlwaysShows) {
    struct Case {
        int taken;
        bool videoShown;
        std::string left;
    };
    Start();
    auto* video = Entry<UI_Shop_Item_3>("FreeGold");
    auto* buy = Entry<UI_Shop_Item_3>("GoldBag");
    // The label shows the limit less the videos taken: 10 - 9 gives "1". At 10 the entry
    // disappears, and 12 checks that a count past the limit hides it too, rather than showing a
    // negative number.
    for (const Case& c :
         {Case{0, true, "10"}, Case{9, true, "1"}, Case{10, false, ""}, Case{12, false, ""}}) {
        SCOPED_TRACE(c.taken);
        UserData::SetFreeDrawGoldNum(c.taken);
        OpenShop();
        EXPECT_EQ(video->gameObject()->activeSelf(), c.videoShown);
        if (c.videoShown) {
            EXPECT_EQ(video->m_FreeDrawNum_Text->text(), c.left);
            EXPECT_TRUE(video->m_FreeDraw_Btn_Obj->activeSelf());
            EXPECT_FALSE(video->m_Buy_Btn_Obj->activeSelf());
        }
        EXPECT_TRUE(buy->gameObject()->activeSelf());
        EXPECT_TRUE(buy->m_Buy_Btn_Obj->activeSelf());
        EXPECT_FALSE(buy->m_FreeDraw_Btn_Obj->activeSelf());
    }
}

TEST_F(ShopTest, TheLastVideoRewardHidesTheEntryAtOnceUntilANewDay) {
    Start();
    UserData::SetFreeDrawGoldNum(StaticData::addGold_LookADNum - 1);
    OpenShop();
    auto* video = Entry<UI_Shop_Item_3>("FreeGold");
    ASSERT_EQ(video->m_FreeDrawNum_Text->text(), "1");
    // No frame runs before the next two checks, so hiding the entry and counting the video must
    // both happen within this call. The gold is checked only after a second.
    video->OnFreeDraw();
    EXPECT_FALSE(video->gameObject()->activeSelf());
    EXPECT_EQ(UserData::GetFreeDrawGoldNum(), StaticData::addGold_LookADNum);
    Seconds(1);
    EXPECT_EQ(UserData::GetGold(), video->goldNum);
    OpenShop();
    EXPECT_FALSE(video->gameObject()->activeSelf());
    // The day's count starts again: so does the entry.
    UserData::SetFreeDrawGoldNum(0);
    OpenShop();
    EXPECT_TRUE(video->gameObject()->activeSelf());
    EXPECT_EQ(video->m_FreeDrawNum_Text->text(), "10");
}

TEST_F(ShopTest, ABundleGrantsItsContentsAndOneWithoutEnergyHidesItsEnergyGroup) {
    Start();
    OpenShop();
    auto* starter = Entry<UI_Shop_Item_2>("Starter");
    auto* big = Entry<UI_Shop_Item_2>("Big");
    EXPECT_TRUE(starter->m_Power_Obj->activeSelf());
    EXPECT_EQ(starter->m_PowerTime_Text->text(), UI_Config::OnTimeText_3(3600));
    EXPECT_EQ(starter->m_HintNum_Text->text(), "x2");
    EXPECT_EQ(big->powerTime, 0);
    EXPECT_FALSE(big->m_Power_Obj->activeSelf());

    // The profile starts with no gold and three of each booster, hence the bare gold amount and
    // the 3 + in the sums below.
    Buy(big->productId);
    EXPECT_EQ(UserData::GetGold(), big->goldNum);
    EXPECT_EQ(UserData::GetHintNum(), 3 + big->hintNum);
    EXPECT_EQ(UserData::GetCoolTimeNum(), 3 + big->coolTimeNum);
    EXPECT_EQ(UserData::GetMagnetNum(), 3 + big->magnetNum);
    EXPECT_EQ(UserData::GetAddLevelTimeNum(), 3 + big->addTimeNum);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 0) << "no energy without powerTime";

    // The second bundle adds to the first: gold is the sum of both, while the 3600 of energy comes
    // from this one alone.
    Buy(starter->productId);
    EXPECT_EQ(UserData::GetGold(), big->goldNum + starter->goldNum);
    EXPECT_FLOAT_EQ(UserData::GetInfinitePower(), 3600);
    auto reports = StatisticData::DrainReports();
    EXPECT_TRUE(
        std::any_of(reports.begin(), reports.end(), [](const auto& r) { return r.event == "BuySuccess"; }));
}

// The parameter picks the product: 0 removes the ads only, 1 also grants the panel's gold and
// energy time.
class NoAdsOfferTest : public ShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoAdsOfferTest, RemovesTheAdsAndRebuildsHomeBeforeThePanelCloses) {
    int offer = GetParam();
    {
        Start();
        GameObject* panel = UIManager::OpenUI(UIID::UI_NoADs, UIID::UI_None);
        auto* noAds = panel->GetComponent<UI_NoADs>();
        EXPECT_EQ(noAds->m_PowerTime_Text->text(), UI_Config::OnTimeText_3(noAds->powerTime));
        EXPECT_EQ(noAds->m_GoldNum_Text->text(), "+" + std::to_string(noAds->goldNum));
        GameObject* homeButton =
            ui->gameObject()->GetComponentInChildren<UI_Main_NoADsBtn>()->m_NoADs_Btn_Obj.Get();
        EXPECT_TRUE(homeButton->activeSelf());
        // Hidden by hand as a marker: only a rebuild of the home screen shows it again.
        ui->m_StartGame_Btn_Obj->SetActive(false);

        Buy(offer == 0 ? noAds->productId_0 : noAds->productId_1);
        EXPECT_TRUE(UserData::IsRemoveADS());
        EXPECT_EQ(UserData::GetGold(), offer == 0 ? 0 : noAds->goldNum);
        EXPECT_FLOAT_EQ(UserData::GetInfinitePower(),
                        offer == 0 ? 0.0f : static_cast<float>(noAds->powerTime));
        // Pins the order of events: at 0.15 s home is rebuilt with the panel still open, and by
        // 0.65 s the panel has closed.
        Seconds(0.15f);
        EXPECT_TRUE(ui->m_StartGame_Btn_Obj->activeSelf()) << "the home screen is rebuilt";
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(homeButton->activeSelf());
        Seconds(0.5f);
        EXPECT_FALSE(panel->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(BothOffers, NoAdsOfferTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "Offer" + std::to_string(info.param); });

} // namespace
