#include "play/UI_Play_Find_Num.h"

#include "MainLoopFixture.h"
#include "play/UI_Play_Find_Item.h"

#include <string>

namespace {

class GoalCountTest : public MainLoopTest {
protected:
    UI_Play_Find_Num* Badge(int index) const {
        for (UI_Play_Find_Num* b : ui->gameObject()->GetComponentsInChildren<UI_Play_Find_Num>())
            if (b->index == index) return b;
        return nullptr;
    }
    // The figure the player reads over box `index`, or "" when it shows none.
    std::string Figure(int index) const {
        UI_Play_Find_Num* b = Badge(index);
        return b && b->m_Badge_Obj->activeInHierarchy() ? b->m_Num_Text->text() : "";
    }
    int Wanted(int kind) const { return game->targetNumDict.at(kind); }
};

// Level 16 wants four kinds in three boxes: the badge over a box counts down with every model
// collected, leaves with the completed box, and comes back with the count of the queued kind.
TEST_F(GoalCountTest, TheBadgeCountsDownAndTakesTheNextKindsCount) {
    Start(16);
    Play();
    host.RunFrames(1);
    ASSERT_EQ(game->boxIDList.size(), 3u);
    ASSERT_EQ(game->targetIDList.size(), 1u) << "one kind waits in the queue";
    int first = game->boxIDList[0], queued = game->targetIDList[0];
    int wanted = Wanted(first);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Figure(i), std::to_string(Wanted(game->boxIDList[static_cast<size_t>(i)]))) << i;

    for (int left = wanted - 1; left > 0; --left) {
        ui->OnFindModel(first, {});
        host.RunFrames(1);
        EXPECT_EQ(Figure(0), std::to_string(left));
    }
    std::string other = Figure(1);
    ui->OnFindModel(first, {});
    host.RunFrames(1);
    EXPECT_EQ(Figure(0), "") << "the complete box shows its tick, not a count";
    EXPECT_EQ(Figure(1), other) << "the other boxes keep theirs";

    RunUntil([this] { return game->boxIDList[0] != -1; });
    host.RunFrames(1);
    ASSERT_EQ(game->boxIDList[0], queued);
    EXPECT_EQ(Figure(0), std::to_string(Wanted(queued)));
}

// Back on the home screen no box stands and no badge shows.
TEST_F(GoalCountTest, NoBadgeOutsidePlay) {
    Start();
    host.RunFrames(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Figure(i), "") << i;
    Play();
    host.RunFrames(1);
    EXPECT_EQ(Figure(0), "3");
    EXPECT_EQ(Figure(1), "3");
    EXPECT_EQ(Figure(2), "") << "level 1 uses two boxes";
}

} // namespace
