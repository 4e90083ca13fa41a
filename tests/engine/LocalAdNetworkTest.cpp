/*
 * Drives the local ad network through loading, showing, closing and destroying ads, and checks
 * which events come out and when. Calls such as Load and Show only queue their events; Pump moves
 * the clock and delivers them, so a test pumps before it reads the log. Time is simulated in 1/60
 * s frames, which makes the delays repeatable. The last two tests look at the effect on the game:
 * the canvas giving way to a banner, and an open page keeping the pointer.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/widgets/Canvas.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::AdError;
using engine::AdEvents;
using engine::AdFormat;
using engine::AdHandle;
using engine::AdState;
using engine::LocalAdNetwork;

// An ad whose events are written into a log as "loaded", "failedToLoad:<text>", ...
class LocalAdNetworkTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The inset and the screen size are static device state that outlives the fixture, so a
        // banner test would otherwise change the layout of whatever runs next.
        engine::Device::SetBottomInset(0);
        engine::Device::SetScreenSize(1080, 1920);
    }

    AdEvents Logged() {
        AdEvents e;
        e.loaded = [this] { log.push_back("loaded"); };
        // A load failure is logged with code and domain, a show failure with its message alone, so
        // the expected strings differ in form.
        e.failedToLoad = [this](const AdError& err) { log.push_back("failedToLoad:" + err.ToString()); };
        e.opening = [this] { log.push_back("opening"); };
        e.closed = [this] { log.push_back("closed"); };
        e.failedToShow = [this](const AdError& err) { log.push_back("failedToShow:" + err.message); };
        e.earnedReward = [this] { log.push_back("earned"); };
        return e;
    }
    void Run(float seconds) {
        // Runs whole frames, rounding up. The small margin stops float error from adding one: 0.1
        // s is six frames, even if the sum of six falls a hair short of 0.1.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            net.Pump(kFrame);
    }
    // Empties the log as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    static constexpr float kFrame = 1.0f / 60;
    LocalAdNetwork net{LocalAdNetwork::Options{}};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(LocalAdNetworkTest, InitialisationAndLoadsCompleteAfterTheirDelaysAndOnlyInAPump) {
    bool ready = false;
    net.Initialize([&] { ready = true; });
    // The two runs bracket the delay: not ready at 0.45 s, ready by 0.55 s. The load below is
    // bracketed the same way between 0.95 s and 1.05 s.
    Run(0.45f);
    EXPECT_FALSE(ready);
    Run(0.1f);
    EXPECT_TRUE(ready);

    AdHandle ad = net.CreateInterstitial("pub-0/1", Logged());
    net.Load(ad);
    EXPECT_EQ(net.State(ad), AdState::Loading);
    Run(0.95f);
    EXPECT_TRUE(Take().empty());
    net.Pump(0.1f);
    EXPECT_EQ(Take(), Log{"loaded"});
    EXPECT_TRUE(net.IsLoaded(ad));
}

TEST_F(LocalAdNetworkTest, EventsPostedFromAnotherThreadWaitForTheMainThreadsDrain) {
    engine::AdEventQueue queue;
    int ran = 0;
    std::thread worker([&] {
        // The counter needs no lock, because the worker only stores the callbacks and they run on
        // this thread, inside Drain.
        for (int i = 0; i < 100; ++i)
            queue.Post([&] { ++ran; });
    });
    worker.join();
    EXPECT_EQ(ran, 0);
    queue.Drain();
    EXPECT_EQ(ran, 100);
}

TEST_F(LocalAdNetworkTest, LoadsFailByFillRateOrOnDemandWithTheConfiguredError) {
    AdHandle a = net.CreateRewarded("pub-0/3", Logged());
    net.FailNextLoad(AdError{2, "local.ads", "Network error."});
    net.Load(a);
    Run(1.1f);
    EXPECT_EQ(Take(), Log{"failedToLoad:Code: 2, Domain: local.ads, Message: Network error."});
    EXPECT_EQ(net.State(a), AdState::FailedToLoad);

    // A failed ad is not used up; the same handle can be loaded again.
    net.Load(a);
    Run(1.1f);
    EXPECT_EQ(Take(), Log{"loaded"}) << "only the next load fails";

    net.SetFillRate(0);
    // With the shorter latency, runs of 0.25 s are enough for the loads that follow.
    net.SetLatency(0.2f);
    net.Load(a);
    Run(0.25f);
    EXPECT_EQ(Take(), Log{"failedToLoad:Code: 3, Domain: local.ads, Message: No fill."});

    AdHandle noUnit = net.CreateInterstitial("", Logged());
    // Back to full fill, so that a missing fill cannot be the cause of the next failure.
    net.SetFillRate(1);
    net.Load(noUnit);
    Run(0.25f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("ad unit id is empty"), std::string::npos);
}

TEST_F(LocalAdNetworkTest, AnInterstitialPageClosesOnlyOnceItsCloseButtonShows) {
    AdHandle ad = net.CreateInterstitial("pub-0/2", Logged());
    net.Load(ad);
    Run(1.1f);
    Take();
    net.Show(ad);
    EXPECT_TRUE(Take().empty()) << "the opening event waits for the drain";
    net.Pump(kFrame);
    EXPECT_EQ(Take(), Log{"opening"});
    EXPECT_EQ(net.screen().format, AdFormat::Interstitial);
    EXPECT_FALSE(net.screen().closable);
    // Before the close button shows, a press is refused and the page stays open.
    EXPECT_FALSE(net.PressClose());
    Run(3);
    EXPECT_TRUE(net.screen().closable);
    EXPECT_TRUE(net.PressClose());
    net.Pump(kFrame);
    EXPECT_EQ(Take(), Log{"closed"});
    EXPECT_FALSE(net.screen());
    // Closing does not bring the ad back to a loaded state, which is why the second Show below is
    // turned down.
    EXPECT_EQ(net.State(ad), AdState::Shown);

    net.Show(ad);
    net.Pump(kFrame);
    EXPECT_EQ(Take(), Log{"failedToShow:The ad is not ready to be shown."}) << "a shown ad is used up";
}

TEST_F(LocalAdNetworkTest, ARewardedPagePaysAtTheEndOfItsCountdownAndEarlyCloseEarnsNothing) {
    // Each round makes its own ad, since a shown one cannot be shown again.
    for (bool early : {false, true}) {
        AdHandle ad = net.CreateRewarded("pub-0/3", Logged());
        net.Load(ad);
        Run(1.1f);
        net.Show(ad);
        // The countdown is over by 5.05 s and still running at 2 s. The page can be closed in both
        // cases, so the reward alone tells them apart.
        Run(early ? 2 : 5.05f);
        EXPECT_TRUE(net.screen().closable) << "a video can always be closed";
        EXPECT_EQ(net.screen().rewardEarned, !early);
        EXPECT_TRUE(net.PressClose());
        net.Pump(kFrame);
        EXPECT_EQ(Take(), early ? (Log{"loaded", "opening", "closed"})
                                : (Log{"loaded", "opening", "earned", "closed"}));
    }
}

TEST_F(LocalAdNetworkTest, ShowFailsOnDemandOrWhileAnotherAdIsOpen) {
    AdHandle a = net.CreateInterstitial("pub-0/2", Logged());
    AdHandle b = net.CreateRewarded("pub-0/3", Logged());
    net.Load(a);
    net.Load(b);
    Run(1.1f);
    Take();
    net.FailNextShow();
    net.Show(a);
    net.Pump(kFrame);
    EXPECT_EQ(Take(), Log{"failedToShow:The ad failed to show."});
    // A forced show failure leaves the ad loaded, so the same handle opens on the next try.
    EXPECT_TRUE(net.IsLoaded(a));
    net.Show(a);
    // Refused while the first page is open. One pump then delivers both events in the order of the
    // calls.
    net.Show(b);
    net.Pump(kFrame);
    EXPECT_EQ(Take(), (Log{"opening", "failedToShow:Another ad is showing."}));
}

TEST_F(LocalAdNetworkTest, ADestroyedAdSendsNothingMoreAndTakesItsPageAlong) {
    AdHandle ad = net.CreateInterstitial("pub-0/2", Logged());
    net.Load(ad);
    Run(1.1f);
    net.Show(ad);
    // Show has already queued "opening" at this point. Destroying the ad before the pump must drop
    // it, leaving only the "loaded" from earlier.
    net.Destroy(ad);
    net.Pump(kFrame);
    EXPECT_EQ(Take(), Log{"loaded"});
    EXPECT_FALSE(net.screen());
    EXPECT_EQ(net.State(ad), AdState::None);
    EXPECT_EQ(net.liveCount(), 0u);
}

TEST_F(LocalAdNetworkTest, TheCanvasLeavesRoomForTheBannerWhileItExists) {
    engine::Device::SetScreenSize(540, 960);
    const engine::Rect whole = engine::Canvas::viewportPixels();
    engine::AdSize size = net.AnchoredAdaptiveBannerSize(540);
    EXPECT_EQ(size.width, 540);
    EXPECT_EQ(size.height, 84);
    AdHandle banner = net.CreateBanner("pub-0/1", size, engine::AdPosition::Bottom, Logged());
    EXPECT_EQ(engine::Device::bottomInset(), 84);
    engine::Rect above = engine::Canvas::viewportPixels();
    // The viewport's y counts up from the bottom edge, so a bottom banner lifts y to 84 and leaves
    // the top at 960, a height of 876.
    EXPECT_FLOAT_EQ(above.y, 84);
    EXPECT_FLOAT_EQ(above.y + above.height, 960);
    EXPECT_LT(above.height, whole.height);

    net.Destroy(banner);
    EXPECT_EQ(engine::Device::bottomInset(), 0);
    engine::Rect back = engine::Canvas::viewportPixels();
    EXPECT_FLOAT_EQ(back.y, whole.y);
    EXPECT_FLOAT_EQ(back.height, whole.height);
}

TEST(AdPageTest, AnOpenPageTakesThePointerFromTheGame) {
    engine::GameHost host;
    LocalAdNetwork& net = *LocalAdNetwork::Current();
    AdHandle ad = net.CreateInterstitial("pub-0/2", {});
    // No Pump here: the host's own frames advance this network, and 70 of them outlast the load
    // delay.
    net.Load(ad);
    host.RunFrames(70);
    net.Show(ad);
    // The page swallows this press entirely. It must not count as held later, or the press after
    // closing would not register as a new one.
    host.QueuePointerDown({540, 960});
    host.Step();
    EXPECT_FALSE(engine::Input::GetMouseButtonDown());
    EXPECT_FALSE(engine::Input::GetMouseButton());

    // Long enough for the close button to appear; until then PressClose returns false.
    host.RunFrames(180);
    ASSERT_TRUE(net.PressClose());
    host.QueuePointerDown({540, 960});
    host.Step();
    EXPECT_TRUE(engine::Input::GetMouseButtonDown());
    // Lets go again, so the pointer is not left pressed in the static input state.
    host.QueuePointerUp();
    host.Step();
}

} // namespace
