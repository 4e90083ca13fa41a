/*
 * Drives the chest panel the way a player does: the profile is made ready, the home button
 * pressed, then Open, then Claim. Open draws the gold and prop amounts and plays the reveal
 * without touching the profile; Claim pays the prizes out and closes the panel. The tests read the
 * drawn amounts from the panel's members and compare them with its labels and with UserData. The
 * star tests write the star count first and then rerun OnInit_StarChest, so that the home button
 * knows the chest is ready.
 */
#include "screens/UI_OpenChest.h"

#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "engine/widgets/Image.h"

#include <set>

using engine::GameObject;

namespace {

class ChestTest : public MainLoopTest {
protected:
    // Opens the chest the way the home screen's button does.
    UI_OpenChest* OpenFromHome(int type) {
        Click(type == 0 ? ui->m_LevelChest_Btn_Obj : ui->m_StarChest_Btn_Obj);
        GameObject* panel = UIManager::GetUi(UIID::UI_OpenChest);
        // A chest that isn't ready leaves the panel missing or inactive, and the caller gets null;
        // that is itself the expected answer at the end of the level chest test.
        return panel && panel->activeSelf() ? panel->GetComponent<UI_OpenChest>() : nullptr;
    }
    // Child 0 of the list is the gold entry and child 1 the prop entry; within an entry, child 1
    // carries the text.
    static GameObject* PropItem(UI_OpenChest* chest) { return chest->m_Item_List_Obj->GetChild(1); }
    static std::string Label(GameObject* item) {
        return item->GetChild(1)->GetComponent<engine::Text>()->text();
    }
};

TEST_F(ChestTest, ThePropListFollowsTheUnlockLevels) {
    struct Case {
        int level;
        std::vector<int> props;
    };
    // Hint at 1, extra time at 3, magnet at 30; the clock freeze never.
    Start(2);
    UI_OpenChest* chest = UIManager::GetUi(UIID::UI_OpenChest)->GetComponent<UI_OpenChest>();
    // The levels sit on both sides of each unlock (2 and 3, 29 and 30). Running them on one panel
    // also shows that the list is rebuilt and not appended to: level 2 after level 1 must still
    // give {2}, not {2, 2}.
    for (const Case& c : {Case{1, {2}}, Case{2, {2}}, Case{3, {2, 5}}, Case{29, {2, 5}}, Case{30, {2, 4, 5}},
                          Case{600, {2, 4, 5}}}) {
        SCOPED_TRACE(c.level);
        UserData::SetRecentLevel(c.level);
        chest->OnInit_PropList();
        EXPECT_EQ(chest->m_Prop_List, c.props);
    }
}

TEST_F(ChestTest, BelowEveryUnlockLevelTheChestHoldsGoldOnly) {
    Start(2);
    UserData::SetStar(StaticData::starChestTarget);
    ui->OnInit_StarChest();
    UI_OpenChest* chest = OpenFromHome(1);
    ASSERT_TRUE(chest);
    // Levels start at 1, where the hint is open already: a level below every unlock leaves
    // the list empty, as here.
    chest->m_Prop_List.clear();
    // The list has to be emptied before this press, because the press draws the prize from it.
    Click(chest->m_Open_Btn_Obj);
    EXPECT_FALSE(PropItem(chest)->activeSelf());
    Click(chest->m_Claim_Btn_Obj);
    Seconds(1);
    // Adding up the three kinds catches a stray prop of whichever kind.
    EXPECT_EQ(UserData::GetHintNum() + UserData::GetMagnetNum() + UserData::GetAddLevelTimeNum(), 9)
        << "the three starting props only";
    EXPECT_EQ(UserData::GetGold(), chest->goldNum);
}

TEST_F(ChestTest, OpenDrawsWithinTheBoundsAndStoresNothing) {
    Start(30);
    UserData::SetStar(StaticData::starChestTarget);
    ui->OnInit_StarChest();
    UI_OpenChest* chest = OpenFromHome(1);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->m_Chest_Obj_2->activeSelf());
    EXPECT_FALSE(chest->m_Chest_Obj_1->activeSelf());
    EXPECT_FALSE(chest->m_Claim_Btn_Obj->activeSelf());
    std::set<int> golds;
    // Both ends of the gold range must turn up, so many draws are needed: with ten equally likely
    // amounts, 200 draws would miss a given one with a chance of about 0.9^200, below one in a
    // billion.
    for (int i = 0; i < 200; ++i) {
        // Init shuts the chest again at once, so the rounds need no time to pass between them.
        chest->Init(1);
        Click(chest->m_Open_Btn_Obj);
        golds.insert(chest->goldNum);
        // Equal prop bounds give that bound.
        EXPECT_EQ(chest->propNum, StaticData::openChest_MinPropNum);
        EXPECT_EQ(Label(PropItem(chest)), "+" + std::to_string(chest->propNum));
    }
    EXPECT_EQ(*golds.begin(), StaticData::openChest_MinGoldNum);
    EXPECT_EQ(*golds.rbegin(), StaticData::openChest_MaxGoldNum - 1) << "never the upper bound";
    // After the loop the label must match the last draw, the one goldNum still holds.
    EXPECT_EQ(Label(chest->m_Item_List_Obj->GetChild(0)), "+" + std::to_string(chest->goldNum));
    Seconds(1);
    EXPECT_TRUE(chest->m_Claim_Btn_Obj->activeSelf());
    EXPECT_FALSE(chest->m_Open_Btn_Obj->activeSelf());
    EXPECT_EQ(UserData::GetGold(), 0);
    EXPECT_EQ(UserData::GetStar(), StaticData::starChestTarget) << "nothing is stored before Claim";
}

// The press opens the lid and lets a burst of light out; the prizes and Claim follow, and the
// next opening starts from a shut chest.
TEST_F(ChestTest, TheLidOpensAndTheLightBurstsBeforeThePrizes) {
    Start(30);
    UserData::SetStar(StaticData::starChestTarget);
    ui->OnInit_StarChest();
    UI_OpenChest* chest = OpenFromHome(1);
    ASSERT_TRUE(chest);
    auto picture = [](const engine::Handle<engine::GameObject>& g) {
        return g->GetComponent<engine::Image>()->sprite()->path;
    };
    EXPECT_EQ(picture(chest->m_Chest_Obj_2), "Sprites/UI/ChestStar");
    Click(chest->m_Open_Btn_Obj);
    // Six frames fall inside the reveal: the lid is up and the light shows, while the prizes are
    // still held back.
    host.RunFrames(6);
    EXPECT_EQ(picture(chest->m_Chest_Obj_2), "Sprites/UI/ChestStarOpen");
    EXPECT_TRUE(Shown(chest->m_Chest_Obj_2));
    EXPECT_TRUE(Shown(chest->m_Burst_Obj));
    EXPECT_FALSE(Shown(chest->m_Item_List_Obj));
    EXPECT_FALSE(Shown(chest->m_Claim_Btn_Obj));
    Seconds(1);
    EXPECT_FALSE(Shown(chest->m_Chest_Obj_2));
    EXPECT_TRUE(Shown(chest->m_Item_List_Obj));
    EXPECT_TRUE(Shown(chest->m_Claim_Btn_Obj));
    chest->Init(1);
    EXPECT_EQ(picture(chest->m_Chest_Obj_2), "Sprites/UI/ChestStar");
    EXPECT_FALSE(Shown(chest->m_Burst_Obj));
}

TEST_F(ChestTest, AStarClaimTakesOneTargetAndAChestOfTwiceTheTargetStaysReady) {
    Start(30);
    // Twice the target T leaves 2T - T = T after one claim, just enough for the chest to stay
    // ready.
    UserData::SetStar(2 * StaticData::starChestTarget);
    ui->OnInit_StarChest();
    UI_OpenChest* chest = OpenFromHome(1);
    ASSERT_TRUE(chest);
    Click(chest->m_Open_Btn_Obj);
    // The prop is drawn by Open, so its stock can be read only between Open and Claim. Level 30
    // allows props 2, 4 and 5, hence the three-way choice here and below.
    int propID = chest->propID;
    int before = propID == 2   ? UserData::GetHintNum()
                 : propID == 4 ? UserData::GetMagnetNum()
                               : UserData::GetAddLevelTimeNum();
    Click(chest->m_Claim_Btn_Obj);
    Click(chest->m_Claim_Btn_Obj); // a second press while the panel closes
    int after = propID == 2   ? UserData::GetHintNum()
                : propID == 4 ? UserData::GetMagnetNum()
                              : UserData::GetAddLevelTimeNum();
    EXPECT_EQ(after, before + chest->propNum) << "the prop is stored at once";
    // Had the second press counted as well, the stars would be down to 0 and the prop stored
    // twice.
    EXPECT_EQ(UserData::GetStar(), StaticData::starChestTarget);
    EXPECT_TRUE(ui->m_StarChest_Btn_Obj->GetChild(3)->activeSelf()) << "still ready";
    EXPECT_TRUE(chest->gameObject()->activeSelf()) << "closing takes 0.5 s";
    Seconds(1);
    EXPECT_FALSE(chest->gameObject()->activeSelf());
    // Gold is compared once the panel has closed, whereas the prop had to be there right after the
    // press.
    EXPECT_EQ(UserData::GetGold(), chest->goldNum);
    // Ready again: the button opens it once more.
    EXPECT_TRUE(OpenFromHome(1));
}

TEST_F(ChestTest, ALevelClaimMarksTheCurrentChestAndTheBarCountsToTheNext) {
    Start(5);
    UserData::SetIsDrawLevelChest(0, 0);
    // The home button has to be refreshed after the profile changes, or it would go by the old
    // state of the chest.
    ui->OnInit_LevelChest();
    UI_OpenChest* chest = OpenFromHome(0);
    ASSERT_TRUE(chest);
    EXPECT_TRUE(chest->m_Chest_Obj_1->activeSelf());
    EXPECT_FALSE(chest->m_Chest_Obj_2->activeSelf());
    Click(chest->m_Open_Btn_Obj);
    Click(chest->m_Claim_Btn_Obj);
    EXPECT_TRUE(UserData::IsDrawLevelChest(0));
    EXPECT_FALSE(UserData::IsDrawLevelChest(1));
    EXPECT_EQ(UserData::GetDrawLevelChestNum(), 1);
    // The 5 is the level given to Start; the 10 belongs to the chest after the one just claimed.
    EXPECT_EQ(ui->m_LevelChest_Progress_Text->text(), "5 / 10");
    Seconds(1);
    EXPECT_EQ(OpenFromHome(0), nullptr) << "not ready: the button opens nothing";
}

} // namespace
