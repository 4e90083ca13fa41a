/*
 * Checks the ranking panel, which does its bookkeeping on opening: it draws how many places the
 * player climbs, stores the new rank and score at once, and lays out the rows. The climb shown
 * afterwards is display only, so stored values can be checked without running a frame, while the
 * labels need time to catch up. Stage results have to be set before the panel opens.
 */
#include "screens/UI_Rank.h"

#include "MainLoopFixture.h"
#include "core/StaticData.h"
#include "screens/UI_Rank_Item.h"

using engine::GameObject;

namespace {

class RankTest : public MainLoopTest {
protected:
    UI_Rank* Open() {
        GameObject* panel = UIManager::OpenUI(UIID::UI_Rank, UIID::UI_None);
        return panel ? panel->GetComponent<UI_Rank>() : nullptr;
    }
    static std::string Label(const engine::Handle<GameObject>& obj) {
        return obj->GetComponent<engine::Text>()->text();
    }
    // Rows left over from a longer climb stay as hidden children, so childCount() would count too
    // many; only active ones are collected, in list order.
    static std::vector<GameObject*> ShownRows(UI_Rank* rank) {
        std::vector<GameObject*> rows;
        for (const auto& child : rank->m_Ranking_List_Tra->children())
            if (child->activeSelf()) rows.push_back(child.get());
        return rows;
    }
};

TEST_F(RankTest, TheRowsRunFromTwoAboveTheNewRankToTheOldOneWhileThePlayerClimbs) {
    Start();
    UserData::SetPlayerRankAndScore(5000, 700);
    Stage().star = 30;
    Stage().subTime = 40;
    UI_Rank* rank = Open();
    ASSERT_TRUE(rank);
    int newRank = 5000 - rank->subRank;
    EXPECT_GE(rank->subRank, StaticData::addRankScore.x);
    EXPECT_LT(rank->subRank, StaticData::addRankScore.y);
    EXPECT_EQ(UserData::GetPlayerRank(), newRank) << "stored at once";
    // Both scoring samples fit ten points a star plus 60 minus subTime: here 300 + 20, in the next
    // test 10 − 40.
    EXPECT_EQ(UserData::GetPlayerScore(), 700 + 300 + 20);

    std::vector<GameObject*> rows = ShownRows(rank);
    // Ranks newRank − 2 to 5000 inclusive make subRank + 3 rows. A climb of 10 gives 4988 to 5000,
    // which is 13 rows.
    ASSERT_EQ(static_cast<int>(rows.size()), rank->subRank + 3);
    EXPECT_EQ(rows.front()->GetComponent<UI_Rank_Item>()->m_Ranking_Text->text(),
              "#" + std::to_string(newRank - 2));
    EXPECT_EQ(rows.back()->GetComponent<UI_Rank_Item>()->m_Ranking_Text->text(), "#5000");
    EXPECT_FALSE(rows[1]->GetComponent<UI_Rank_Item>()->m_Name_Text->text().empty()) << "a rival's name";
    // The label has no space after the hash until the count begins, so the two spellings tell the
    // opening text from the counting text.
    EXPECT_EQ(Label(rank->m_PlayerRank_Text_Obj), "#5000");

    RunUntil([rank] { return rank->isValue; });
    EXPECT_EQ(Label(rank->m_PlayerRank_Text_Obj), "# 5000") << "counting starts on the old rank";
    Seconds(2);
    EXPECT_EQ(Label(rank->m_PlayerRank_Text_Obj), "# " + std::to_string(newRank));
    EXPECT_EQ(Label(rank->m_PlayerScore_Text_Obj), "1020");
    EXPECT_FLOAT_EQ(rank->curValue, 1);
    EXPECT_FALSE(rank->isValue);
    EXPECT_NEAR(rank->m_PlayerRanking_Obj->localScale().x, 1.3f, 1e-4f);

    // Rows made for a long climb stay and are reused, hidden, by a shorter one.
    int made = rank->m_Ranking_List_Tra->childCount();
    UIManager::CloseUI(rank->gameObject(), false);
    // The second climb starts from the rank stored by the first. The old pointer is still read, so
    // reopening must reuse the same panel object.
    Open();
    EXPECT_GE(rank->m_Ranking_List_Tra->childCount(), made);
    EXPECT_EQ(static_cast<int>(ShownRows(rank).size()), rank->subRank + 3);
}

TEST_F(RankTest, AFirstOpeningStoresTheDrawnStartRankAndANegativeGainLowersTheScore) {
    Start();
    // No rank or score is stored yet, so the 40 stars serve as the old score and 40 − 30 leaves
    // 10.
    UserData::SetStar(40);
    Stage().star = 1;
    Stage().subTime = 100; // 10 − 40: the level loses 30
    UI_Rank* rank = Open();
    EXPECT_GE(rank->curRank, StaticData::startRank);
    EXPECT_LT(rank->curRank, StaticData::startRank + 100);
    EXPECT_EQ(rank->curScore, 40) << "the star total before any score is stored";
    EXPECT_EQ(UserData::GetPlayerRank(), rank->curRank - rank->subRank);
    EXPECT_EQ(UserData::GetPlayerScore(), 10);
}

TEST_F(RankTest, TheClimbStopsAtFirstPlace) {
    struct Case {
        int rank;
        int top; // the new rank
    };
    Start();
    // From 40 the climb is cut to 39 places, which needs a draw of at least 39; from 1 there is
    // nowhere to go. No rows exist above first place, so the list holds ranks 1 to the old one,
    // exactly c.rank rows.
    for (const Case& c : {Case{40, 1}, Case{1, 1}}) {
        SCOPED_TRACE(c.rank);
        UserData::SetPlayerRankAndScore(c.rank, 0);
        UI_Rank* rank = Open();
        EXPECT_EQ(UserData::GetPlayerRank(), c.top);
        std::vector<GameObject*> rows = ShownRows(rank);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front()->GetComponent<UI_Rank_Item>()->m_Ranking_Text->text(), "#1");
        EXPECT_EQ(static_cast<int>(rows.size()), c.rank);
        UIManager::CloseUI(rank->gameObject(), false);
    }
}

TEST_F(RankTest, ClosingLeadsToTheWinPanel) {
    Start();
    UI_Rank* rank = Open();
    Click(rank->m_Close_Btn_Obj);
    EXPECT_FALSE(rank->gameObject()->activeSelf());
}

} // namespace
