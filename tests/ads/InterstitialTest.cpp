/*
 * Checks when the advertising controller shows an interstitial and how its ads load, fail and
 * recover. A feed adds to a counter and shows an ad once the counter reaches the threshold for the
 * player's level. IsShowInterstitial works with advertVar and the first slot, IsShowInterstitial_3
 * with advertVar_2 and the second slot during play. The tests move time with Frames and Seconds,
 * and reading Reports or Events also empties the list, so each check sees just what happened since
 * the last one.
 */
#include "AdsFixture.h"
#include "engine/input/Input.h"

namespace {

using Names = std::vector<std::string>;

class InterstitialTest : public AdsFixture {
protected:
    // Thresholds 10/20/30 by tier, so each tier shows in its own value.
    static GameAdvert::Tuning Tiers() {
        GameAdvert::Tuning t;
        // Starting at level 1 keeps the start-level rule out of the way of tests that are not
        // about it.
        t.startRecord_AD_Level = 1;
        // These limits make three tiers: levels 1 to 3, 4 to 35, and 36 upwards.
        t.AdLevels = {4, 36};
        t.AdLevelsShowOdds = {10, 20, 30};
        // This is taken off the counter at each show. It is smaller than the middle threshold of
        // 20, so a remainder stays visible: 20 becomes 5.
        t.AD_ShowInterstitial = 15;
        return t;
    }
    // Needs an ad on screen. The close button answers after the network's delay, and the last
    // frame lets the controller react to the close. A failed ASSERT leaves this helper but not the
    // test that called it.
    void CloseOpenAd() {
        ASSERT_TRUE(network->screen());
        Seconds(network->options().interstitialCloseDelay);
        ASSERT_TRUE(network->PressClose());
        Frames(1);
    }
};

// The network initialises after 0.1 s and loads take another 0.5 s, so at 0.2 s both slots have
// been requested and neither is loaded. The login feed reaches 120, finds no ad and keeps its
// count. The later feed of 1 makes 121, and the show takes 120 off, leaving 1.
TEST_F(InterstitialTest, StartUpRequestsEverythingAndTheLoginFeedFindsNothingLoaded) {
    GameAdvert::Tuning t;
    t.AD_LoginVar = 120; // reaches the threshold alone
    Make(t);
    EXPECT_TRUE(Events().empty());
    Seconds(0.2f);
    EXPECT_EQ(Events(),
              (Names{"Interstitial_Loading:1", "Interstitial_Loading:1", "Interstitial_NoLood:Login"}));
    EXPECT_EQ(ads->advertVar, 120);
    EXPECT_EQ(ads->advertOdds, 120);
    EXPECT_TRUE(ads->bannerView);
    EXPECT_NE(ads->interstitial, ads->interstitial_2);
    EXPECT_EQ(ads->reward_List.size(), 1u);

    // Once loaded, the next non-zero feed shows the ad the counter has been holding.
    Seconds(1);
    ads->IsShowInterstitial(1, "Win");
    EXPECT_EQ(Events(), (Names{"Show_Interstitial:Win", "Show_Interstitial_UI:Win"}));
    EXPECT_EQ(ads->advertVar, 1);
}

// A feed of zero refreshes the threshold without showing anything, which lets one controller run
// through all the levels. The cases sit on both sides of each limit: level 4 already belongs to
// the second tier and level 36 to the third.
TEST_F(InterstitialTest, ThresholdFollowsTheTierOfTheCurrentLevel) {
    Ready(Tiers());
    const std::pair<int, float> cases[] = {{1, 10}, {3, 10}, {4, 20}, {35, 20}, {36, 30}, {200, 30}};
    for (auto [level, odds] : cases) {
        UserData::SetRecentLevel(level);
        ads->IsShowInterstitial(0, "");
        ads->IsShowInterstitial_3(0, "");
        EXPECT_EQ(ads->advertOdds, odds) << "level " << level;
        EXPECT_EQ(ads->advertOdds_2, odds) << "level " << level;
    }
}

// Covers three rules. The threshold itself is enough, as 19 + 1 = 20 shows and leaves 5. A show
// takes off a fixed amount instead of clearing the counter, as 40 + 2 - 15 = 27. A counter still
// below zero after the feed is lifted to 0, as with -30 + 5, while a zero feed at 25 shows
// nothing.
TEST_F(InterstitialTest, AFeedShowsFromTheThresholdOnButAZeroFeedNever) {
    struct Case {
        float before, var;
        bool shows;
        float after;
    };
    // Level 10: threshold 20, a show takes 15 off.
    const Case cases[] = {
        {0, 19, false, 19}, {0, 20, true, 5},  {19, 1, true, 5},   {10, 5, false, 15},
        {25, 0, false, 25}, {-8, 0, false, 0}, {-30, 5, false, 0}, {40, 2, true, 27},
    };
    Ready(Tiers());
    for (const Case& c : cases) {
        // The show of an earlier case starts a cool-down, which would hold this one back.
        ads->isIntersCool = false;
        ads->advertVar = c.before;
        // Cleared so that the 20 checked below can only come from this feed.
        ads->advertOdds = 0;
        ads->IsShowInterstitial(c.var, "X");
        Frames(1);
        EXPECT_EQ(static_cast<bool>(network->screen()), c.shows) << c.before << " + " << c.var;
        EXPECT_EQ(ads->advertVar, c.after) << c.before << " + " << c.var;
        EXPECT_EQ(ads->advertOdds, 20) << "a zero feed refreshes the threshold too";
        if (network->screen()) CloseOpenAd();
        Seconds(1); // slot 1 loads again
        Reports();
    }
}

TEST_F(InterstitialTest, NoFeedCountsBelowTheStartLevelOrWithAdsRemoved) {
    Ready(Tiers());
    ads->tuning.startRecord_AD_Level = 5;
    // A zero feed would normally lift a negative counter to 0, so a value that stays at -3 proves
    // the feed was turned away before it touched anything.
    ads->advertVar = -3;
    const float odds = ads->advertOdds;
    for (int removed : {0, 1}) {
        // Each pass tests one reason alone: level 4 is below the start level with ads still on,
        // and level 10 is high enough but has ads removed.
        UserData::SetRecentLevel(removed ? 10 : 4);
        UserData::SetRemoveADS(removed);
        ads->IsShowInterstitial(50, "X");
        ads->IsShowInterstitial_3(50, "X");
        ads->IsShowInterstitial(0, "X");
        EXPECT_EQ(ads->advertVar, -3);
        EXPECT_EQ(ads->advertVar_2, 0);
        EXPECT_EQ(ads->advertOdds, odds);
        EXPECT_TRUE(Reports().empty());
        EXPECT_FALSE(network->screen());
    }
}

// The screens are laid out once: the banner's strip is kept before the network is ready, the
// same strip the banner takes when it arrives.
TEST_F(InterstitialTest, TheBannerStripIsKeptFromTheStart) {
    Make();
    // One frame is about 0.017 s, well before the network is ready at 0.1 s.
    Frames(1);
    int kept = engine::Device::bottomInset();
    EXPECT_GT(kept, 0);
    EXPECT_FALSE(network->banner()) << "the network is not ready yet";
    Seconds(1.5f);
    EXPECT_EQ(StateOf(ads->bannerView), engine::AdState::Loaded);
    EXPECT_EQ(engine::Device::bottomInset(), kept);
}

TEST_F(InterstitialTest, WithAdsRemovedNoBannerIsCreated) {
    // Set before the controller is created, because the banner is made at start-up. The
    // interstitial slot is still requested.
    UserData::SetRemoveADS(1);
    Ready();
    EXPECT_FALSE(ads->bannerView);
    EXPECT_FALSE(network->banner());
    EXPECT_EQ(engine::Device::bottomInset(), 0);
    EXPECT_TRUE(ads->interstitial);
}

TEST_F(InterstitialTest, TheRewardedHoldLetsCountersGrowButShowsNothingAndLiftsNothing) {
    Ready(Tiers());
    ads->isLookAD = true;
    // 50 + 5 is far over the threshold of 20, so it is the hold alone that stops the show. The
    // second counter goes from -10 to -6 and stays there, where a feed without the hold would lift
    // it to 0.
    ads->advertVar = 50;
    ads->IsShowInterstitial(5, "X");
    EXPECT_EQ(ads->advertVar, 55);
    ads->advertVar_2 = -10;
    ads->IsShowInterstitial_3(4, "X");
    EXPECT_EQ(ads->advertVar_2, -6);
    ads->IsShowInterstitial_3(0, "X");
    EXPECT_EQ(ads->advertVar_2, -6);
    Frames(1);
    EXPECT_FALSE(network->screen());
    EXPECT_TRUE(Reports().empty());

    // After the hold the next non-zero feed shows at once.
    ads->isLookAD = false;
    ads->IsShowInterstitial(1, "X");
    EXPECT_EQ(Events(), (Names{"Show_Interstitial:X", "Show_Interstitial_UI:X"}));
}

TEST_F(InterstitialTest, InPlayFeedsCountOnlyWhilePlaying) {
    Ready(Tiers());
    // Noted so that the check further down can prove the in-play feed leaves the other counter
    // alone.
    const float outOfPlay = ads->advertVar;
    for (GameState s : {GameState::Main, GameState::Pause, GameState::Result}) {
        game->gameState = s;
        ads->IsShowInterstitial_3(50, "Pause_ReturnGame");
        EXPECT_EQ(ads->advertVar_2, 0);
        // Still zero, so a feed out of play returns before it even refreshes the threshold.
        EXPECT_EQ(ads->advertOdds_2, 0);
    }
    EXPECT_TRUE(Reports().empty());
    game->gameState = GameState::Playing;
    ads->IsShowInterstitial_3(50, "Pause_ReturnGame");
    // 50 reaches the threshold of 20, and the show takes 15 off.
    EXPECT_EQ(ads->advertVar_2, 35);
    EXPECT_EQ(ads->advertVar, outOfPlay);
    EXPECT_EQ(Events(),
              (Names{"Show_Interstitial:Pause_ReturnGame", "Show_Interstitial_Game:Pause_ReturnGame"}));
    Frames(1);
    EXPECT_EQ(network->screen().ad, ads->interstitial_2);
}

// The cool-down flag is set while the ad is open, but its time starts to run after the close
// because the ad stops game time.
TEST_F(InterstitialTest, TheOpenAdFreezesTheGameAndTheCoolDownRunsFromItsClose) {
    GameAdvert::Tuning t = Tiers();
    t.AD_IntersCoolTime = 3;
    Ready(t);
    ads->IsShowInterstitial(30, "X");
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(ads->isIntersCool);
    CloseOpenAd();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(ads->intersCoolTime, 0) << "no game time passed while the ad was open";
    Reports();

    // The slot reloads at once, but the cool-down holds both slots back: both reasons, in order.
    ads->IsShowInterstitial(30, "A");
    // Right after the close the first slot is still loading, so both reasons are reported. A
    // second later feed B goes to the second slot, which is loaded, and the cool-down is the one
    // reason left.
    EXPECT_EQ(Events(), (Names{"Interstitial_NoLood:A", "Interstitial_IsCool:A"}));
    Seconds(1);
    ads->IsShowInterstitial_3(30, "B");
    EXPECT_EQ(Events(), (Names{"Interstitial_IsCool:B"}));
    // Together with the second above this makes 3.1 s, just past the cool-down of 3.
    Seconds(2.1f);
    EXPECT_FALSE(ads->isIntersCool);
    // Feed B left its 30 on the second counter, so a feed of 1 is enough to show.
    ads->IsShowInterstitial_3(1, "C");
    EXPECT_EQ(Events(), (Names{"Show_Interstitial:C", "Show_Interstitial_Game:C"}));
}

TEST_F(InterstitialTest, ACoolDownOfZeroOrLessHoldsNothingBack) {
    for (float cool : {0.0f, -5.0f}) {
        GameAdvert::Tuning t = Tiers();
        t.AD_IntersCoolTime = cool;
        Ready(t);
        ads->IsShowInterstitial(30, "X");
        Frames(1);
        CloseOpenAd();
        Seconds(1);
        Reports();
        ads->IsShowInterstitial(30, "Y");
        EXPECT_EQ(Events(), (Names{"Show_Interstitial:Y", "Show_Interstitial_UI:Y"})) << "cool-down " << cool;
        Frames(1);
        CloseOpenAd();
        // The next pass builds its own controller, so the old one is removed first and given a
        // frame to go.
        scene.Destroy(ads->gameObject());
        Frames(1);
    }
}

// The delay in seconds is two to the power of the failure count, with the exponent capped by
// AD_FailLoadMax. With a cap of 2, the first failure waits 2 s, the second 4 s and the third again
// 4 s.
TEST_F(InterstitialTest, FailedLoadsRetryAfterDoublingDelaysPerSlotUntilALoadResetsTheCount) {
    GameAdvert::Tuning t;
    t.AD_FailLoadMax = 2;
    network->SetLatency(0);
    network->SetFillRate(0);
    Make(t);
    while (ads->intersLoodNum == 0)
        Frames(1);
    EXPECT_EQ(ads->intersLoodNum_2, 1);
    // Slot 1 retries after 2, 4, 4 s (capped at 2^2); slot 2 follows its own count.
    const float waits[] = {2, 4, 4};
    double last = engine::Time::time();
    int count = ads->intersLoodNum;
    for (float wait : waits) {
        double at = -1;
        // Gives up after 600 frames, or 10 s. at then stays -1 and the comparison below fails
        // instead of the loop hanging.
        for (int f = 0; f < 600 && at < 0; ++f) {
            Frames(1);
            if (ads->intersLoodNum != count) at = engine::Time::time();
        }
        count = ads->intersLoodNum;
        EXPECT_NEAR(at - last, wait, 0.05);
        last = at;
    }
    // A failure to show counts too, on its own slot only.
    std::vector<Report> failed = Reports();
    EXPECT_EQ(failed.front(), (Report{"Interstitial_Loading", "Interstitial", "1"}));
    bool fullText = false, message = false;
    for (const Report& r : failed) {
        // The report keeps the first 12 characters of the error text, which is why it stops at
        // "Dom".
        fullText |= r == Report{"Interstitial_FailLoad", "Interstitial", "Code: 3, Dom"};
        message |= r == Report{"Interstitial_FailLoad", "Interstitial", "No fill."};
    }
    EXPECT_TRUE(fullText && message) << "slot 1 reports the error's text form, slot 2 its message";

    network->SetFillRate(1);
    // Slightly longer than the longest delay of 4 s, so the pending retry of both slots has run
    // and its success has reset the count.
    Seconds(4.2f);
    EXPECT_EQ(ads->intersLoodNum, 0);
    EXPECT_EQ(ads->intersLoodNum_2, 0);
    network->FailNextShow();
    ads->ShowInterstitial("X");
    Frames(1);
    EXPECT_EQ(ads->intersLoodNum, 1);
    EXPECT_EQ(ads->intersLoodNum_2, 0);
    // The count is back at 1, so the retry comes after 2 s, and with no latency it loads at once.
    Seconds(2.1f);
    EXPECT_EQ(StateOf(ads->interstitial), engine::AdState::Loaded);
}

TEST_F(InterstitialTest, AFailedBannerIsReplacedAtOnceWithoutAReport) {
    // The banner's load is the one that takes this failure. It is pending at 0.2 s and fails near
    // 0.6 s, so the check at 0.7 s already finds a replacement with a different handle.
    network->FailNextLoad();
    Make();
    Seconds(0.2f);
    engine::AdHandle first = ads->bannerView;
    Reports();
    Seconds(0.5f); // its load fails; the next one is made in the same frame
    EXPECT_TRUE(ads->bannerView);
    EXPECT_NE(ads->bannerView, first);
    EXPECT_EQ(StateOf(first), engine::AdState::None);
    for (const Report& r : Reports())
        EXPECT_EQ(r.event, "Interstitial_Loading") << "only the slots report";
    Seconds(0.6f);
    EXPECT_EQ(StateOf(ads->bannerView), engine::AdState::Loaded);
    EXPECT_GT(engine::Device::bottomInset(), 0);

    ads->DestroyAllBanner();
    EXPECT_FALSE(ads->bannerView);
    EXPECT_EQ(engine::Device::bottomInset(), 0);
}

TEST_F(InterstitialTest, TheAKeyShowsSlotOneWithoutFeedingTheCounter) {
    Ready();
    engine::Input::KeyPress("A");
    Frames(1);
    engine::Input::Reset();
    // Nothing follows the colon because the key gives no reason for the show.
    EXPECT_EQ(Events(), (Names{"Show_Interstitial:", "Show_Interstitial_UI:"}));
    EXPECT_EQ(network->screen().ad, ads->interstitial);
    EXPECT_EQ(ads->advertVar, 0);
}

// Every desktop player has the key: it shows nothing to a player who bought the removal of ads,
// nor below the first level with ads.
TEST_F(InterstitialTest, TheAKeyKeepsToTheLevelsWithAdsAndToPlayersWithAds) {
    struct Case {
        int level;
        bool removed;
    };
    Ready();
    // The first case fails on the level alone, one below the start. The other two have a high
    // enough level and fail on the removal alone.
    for (Case c : {Case{StaticData::startRecord_AD_Level - 1, false},
                   Case{StaticData::startRecord_AD_Level, true}, Case{30, true}}) {
        SCOPED_TRACE(c.level);
        UserData::SetRecentLevel(c.level);
        UserData::SetRemoveADS(c.removed ? 1 : 0);
        engine::Input::KeyPress("A");
        Frames(1);
        // Releases the key so that the next case starts with a fresh press.
        engine::Input::Reset();
        EXPECT_TRUE(Events().empty());
        EXPECT_FALSE(network->screen());
    }
}

// A load error's head is its first 12 characters, cut between code points whatever the script.
TEST_F(InterstitialTest, ALoadErrorIsCutByCharacters) {
    struct Case {
        std::string message, head;
    };
    Ready();
    // A cut after 12 bytes would split a Cyrillic letter, as each takes two bytes in UTF-8, while
    // the emoji must count as one character. The last message is shorter than 12 and stays whole.
    for (const Case& c : {Case{"Нет заполнения рекламы", "Нет заполнен"},
                          Case{"広告の在庫がありません。後で", "広告の在庫がありません。"},
                          Case{"ab😀cdefghijklm", "ab😀cdefghijk"}, Case{"No fill.", "No fill."}}) {
        SCOPED_TRACE(c.head);
        ads->HandleOnInters_FailLoad_2(engine::AdError{3, "Domain", c.message});
        EXPECT_EQ(Reports(), (std::vector<Report>{{"Interstitial_FailLoad", "Interstitial", c.head}}));
        // Gives the retry set off by this failure time to run, and the next line drains its
        // reports before the following case.
        Seconds(2.5f);
        Reports();
    }
}

} // namespace
