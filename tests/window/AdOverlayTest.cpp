#include "engine/window/AdOverlay.h"

#include "engine/services/LocalAdNetwork.h"

#include <gtest/gtest.h>

namespace {

using engine::AdOverlay;
using engine::LocalAdNetwork;

// A press on an open page never reaches the game; only one on its close button, once the
// button shows, closes it.
TEST(AdOverlayTest, APageTakesEveryPressAndClosesFromItsButton) {
    engine::AdService::SetCurrent(nullptr);
    LocalAdNetwork& net = *LocalAdNetwork::Current();
    const int w = 540, h = 960;
    engine::Rect close = AdOverlay::CloseButton(w, h);
    // The button's centre as the window reports pointers: from the top left, y down.
    engine::Vec2 onClose{close.x + close.width / 2, static_cast<float>(h) - (close.y + close.height / 2)};
    EXPECT_FALSE(AdOverlay::Press(onClose, w, h)) << "no page, the game gets the press";

    engine::AdHandle ad = net.CreateInterstitial("pub-0/2", {});
    net.Load(ad);
    net.Pump(1.1f);
    net.Show(ad);
    EXPECT_TRUE(AdOverlay::Press(onClose, w, h));
    EXPECT_TRUE(net.screen()) << "the close button is not up yet";
    net.Pump(3);
    EXPECT_TRUE(AdOverlay::Press({270, 480}, w, h));
    EXPECT_TRUE(net.screen()) << "a press beside the button";
    EXPECT_TRUE(AdOverlay::Press(onClose, w, h));
    EXPECT_FALSE(net.screen());
    engine::AdService::SetCurrent(nullptr);
}

} // namespace
