/*
 * Follows rewarded videos through a GameAdvert: the queue of two, the request, the show, the
 * payment and the replacement. Request passes a callback that counts grants, and the tests then
 * step frames and drive the local network's page, or call the controller's two event handlers
 * directly. A grant needs both the earned and the closed event and comes half a second after the
 * later one. The shown video leaves the front of the queue, the other moves up, and a new one is
 * created after a delay.
 */
#include "AdsFixture.h"

#include <algorithm>

namespace {

class RewardedTest : public AdsFixture {
protected:
    // Asks for a video; answers how often the grant ran so far.
    void Request(const std::string& name = "AddPower") {
        ads->ShowRequestRewardBasedVideo(name, [this] { ++grants; });
    }
    bool Shown() const { return network->screen() && network->screen().format == engine::AdFormat::Rewarded; }
    int ViewsToday(const std::string& name) const { return UserData::GetDayLookADSum(name); }
    // Takes the reports as an argument because reading them empties the queue; a test that checks
    // several events must fetch them once and keep them.
    bool Reported(const std::vector<Report>& reports, const std::string& event) const {
        for (const Report& r : reports)
            if (r.event == event) return true;
        return false;
    }

    int grants = 0;
};

TEST_F(RewardedTest, AfterAShowTheOtherVideoMovesUpAndAReplacementComesASecondLater) {
    Ready();
    ASSERT_EQ(ads->reward_List.size(), 2u);
    EXPECT_EQ(ads->rewardNum, 2);
    engine::AdHandle second = ads->reward_List[1];
    Request();
    Frames(1);
    ASSERT_TRUE(Shown());
    ASSERT_TRUE(network->PressClose());
    Frames(1);
    EXPECT_EQ(ads->reward_List[0], second);
    // rewardNum follows the loaded videos: one of the two has been used up, so it drops from 2 to
    // 1 until the replacement has loaded.
    EXPECT_EQ(ads->rewardNum, 1);
    EXPECT_TRUE(ads->isRewardLoading);
    EXPECT_TRUE(ads->IsLookAD());

    Seconds(0.95f);
    // After the move both entries hold the same handle. Replacing the back entry must therefore
    // not destroy the ad it held, because the front still uses it.
    EXPECT_EQ(ads->reward_List[1], second) << "not replaced before 1 s of game time";
    Seconds(0.1f);
    EXPECT_NE(ads->reward_List[1], second);
    EXPECT_EQ(ads->reward_List[0], second);
    EXPECT_EQ(StateOf(second), engine::AdState::Loaded) << "still standing at the front";
    // The replacement needs the network's 0.5 s latency to load.
    Seconds(0.6f);
    EXPECT_EQ(ads->rewardNum, 2);
}

TEST_F(RewardedTest, ARequestWithNothingLoadedDoesNothingAndNeverPaysLater) {
    // Set before Make so that the first video is still loading when the request comes at 0.5 s.
    network->SetLatency(3);
    Make();
    Seconds(0.5f);
    Reports();
    Request();
    EXPECT_EQ(ads->rewardLoadTime, 0);
    EXPECT_FALSE(ads->isLookAD);
    // Long enough for videos to load at 3 s of latency; a request that had been remembered would
    // show or pay within this time.
    Seconds(8);
    EXPECT_TRUE(ads->IsLookAD()) << "videos loaded since";
    EXPECT_FALSE(network->screen());
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(Reported(Reports(), "Show_Advert"));
}

TEST_F(RewardedTest, EarnedAndClosedInEitherOrderPayOnceHalfASecondAfterTheSecond) {
    Ready();
    for (bool earnedFirst : {true, false}) {
        grants = 0;
        // The day's view count carries over from the first round while grants is reset, so the
        // check below compares with the count before this request.
        int views = ViewsToday("AddPower");
        Request();
        network->Destroy(ads->reward_List[0]); // the events below stand in for the network's
        auto earned = [this] { ads->HandleOnReward_EarnedReward(); };
        auto closed = [this] { ads->HandleOnReward_Closed(); };
        earnedFirst ? earned() : closed();
        // Twice the half-second payment delay, so a payment started by a single event would
        // already have run.
        Seconds(1);
        EXPECT_EQ(grants, 0) << "one event alone pays nothing";
        earnedFirst ? closed() : earned();
        // 0.45 s is just short of the half second and the next 0.1 s takes it to 0.55 s, which
        // brackets the moment of payment.
        Seconds(0.45f);
        EXPECT_EQ(grants, 0);
        Seconds(0.1f);
        EXPECT_EQ(grants, 1);
        Seconds(2);
        EXPECT_EQ(grants, 1);
        EXPECT_EQ(ViewsToday("AddPower"), views + 1);
        std::vector<Report> reports = Reports();
        EXPECT_TRUE(Reported(reports, "Advert_Reward"));
        Seconds(5); // the queue refills
    }
}

TEST_F(RewardedTest, WatchedThroughOnTheNetworkThePageFreezesTheGameAndPays) {
    Ready();
    Request("Relive_ADs");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(ads->isLookAD);
    // The game clock stands still while the page is open, yet the video runs on to its reward, so
    // its length isn't counted in game time.
    Seconds(network->options().rewardedLength + 0.1f);
    EXPECT_TRUE(ads->isRewardShow);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the reward lifts the freeze";
    ASSERT_TRUE(network->PressClose());
    Seconds(0.6f);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(ads->awardName, "Relive_ADs");
}

TEST_F(RewardedTest, ClosedEarlyPaysNothingCountsNothingAndIsStillReplaced) {
    Ready();
    Request();
    Seconds(1);
    ASSERT_TRUE(network->PressClose());
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Covers the 1 s before the replacement is created, its 0.5 s load and the time a payment
    // would need.
    Seconds(3);
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(ViewsToday("AddPower"), 0);
    EXPECT_FALSE(Reported(Reports(), "Advert_Reward"));
    EXPECT_EQ(ads->rewardNum, 2);
    EXPECT_EQ(StateOf(ads->reward_List[1]), engine::AdState::Loaded);
}

TEST_F(RewardedTest, AFailedShowIsReportedDestroyedAndCountedWithoutPay) {
    Ready();
    engine::AdHandle front = ads->reward_List[0];
    network->FailNextShow();
    Request("Shop_FreeDraw");
    Frames(1);
    EXPECT_EQ(StateOf(front), engine::AdState::None);
    EXPECT_EQ(ads->rewardLoodNum, 1);
    // Only the front video is lost; the other one is still loaded.
    EXPECT_EQ(ads->rewardNum, 1);
    std::vector<Report> reports = Reports();
    EXPECT_NE(std::find(reports.begin(), reports.end(), Report{"Advert_FailShow", "Advert", "Shop_FreeDraw"}),
              reports.end());
    Seconds(3);
    EXPECT_EQ(grants, 0);
}

TEST_F(RewardedTest, RemovedAdsDoNotStopVideos) {
    // This setting stops the banner and the interstitial feeds, but players can still ask for a
    // video.
    UserData::SetRemoveADS(1);
    Ready();
    Request();
    Frames(1);
    EXPECT_TRUE(Shown());
}

TEST_F(RewardedTest, IsLookADIsFalseForAnEmptyQueueOrAGapAtTheFront) {
    Ready();
    EXPECT_TRUE(ads->IsLookAD());
    // The second entry still holds a loaded video, so the false answer shows that the front entry
    // alone decides.
    ads->reward_List[0] = {};
    EXPECT_FALSE(ads->IsLookAD());
    ads->reward_List.clear();
    EXPECT_FALSE(ads->IsLookAD());
}

TEST_F(RewardedTest, AVideoGivenUpByTheQueueIsDestroyed) {
    network->SetFillRate(0);
    Make();
    // The video is requested at about 0.1 s and fails 0.5 s later, so at 0.7 s the failed ad is
    // still in the queue.
    Seconds(0.7f); // the first video failed; its place is taken by the next creation in 2 s
    network->SetFillRate(1);
    engine::AdHandle failed = ads->reward_List[0];
    EXPECT_EQ(StateOf(failed), engine::AdState::FailedToLoad);
    Seconds(2.1f);
    EXPECT_NE(ads->reward_List[0], failed);
    EXPECT_EQ(StateOf(failed), engine::AdState::None);
    Seconds(3);
    // A failed video that was dropped but not destroyed would make this count six or more.
    EXPECT_EQ(network->liveCount(), 1u + 2u + 2u) << "a banner, two slots and two videos";
}

} // namespace
