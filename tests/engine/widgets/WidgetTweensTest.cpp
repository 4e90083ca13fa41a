/*
 * Checks that widget tweens move image and slider values to their exact ends over simulated
 * frames, and that they stop when killed or when their object goes. The tween manager hangs on the
 * fixture's loop, so time passes only through Run.
 */
#include "engine/widgets/WidgetTweens.h"

#include "WidgetFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"

#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

class WidgetTweensTest : public WidgetTest {
protected:
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number does
        // not lose one: 0.25 seconds gives 15 frames, 0.1 gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            Frame();
    }
    TweenManager tweens{loop};
};

} // namespace

TEST_F(WidgetTweensTest, ImageColourAlphaAndFillReachTheirEnds) {
    GameObject* g = Widget("Marker", nullptr, {});
    auto* img = g->AddComponent<Image>();
    img->SetType(Image::Type::Filled);
    img->SetFillAmount(0);
    img->SetColor({1, 0.5f, 0.25f, 1});
    bool filled = false;
    TweenFillAmount(img, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { filled = true; });
    TweenAlpha(img, 0, 0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    // Halfway through a linear tween. One frame is worth 1/30, about 0.033, so being a frame out
    // would fail.
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(img->color().a, 0.5f, 0.02f);
    Run(0.25f);
    EXPECT_TRUE(filled);
    EXPECT_EQ(img->fillAmount(), 1);
    EXPECT_EQ(img->color(), (Color{1, 0.5f, 0.25f, 0})); // only the alpha moved

    TweenColor(img, {0, 0, 1, 1}, 0.2f);
    Run(0.2f);
    EXPECT_EQ(img->color(), (Color{0, 0, 1, 1}));
}

TEST_F(WidgetTweensTest, SliderValueTweenTellsListenersAndStopsWithItsObject) {
    GameObject* g = Widget("Bar", nullptr, {});
    auto* slider = g->AddComponent<Slider>();
    slider->SetRange(0, 10);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    TweenValue(slider, 10, 0.1f).SetEase(Ease::Linear);
    Run(0.1f);
    EXPECT_EQ(slider->value(), 10);
    // Six frames run, and listeners must hear the steps on the way, not just the end.
    EXPECT_GE(heard.size(), 5u);
    EXPECT_EQ(heard.back(), 10);

    bool done = false;
    TweenValue(slider, 0, 1).OnComplete([&] { done = true; });
    Run(0.2f);
    // The count is 1 because the earlier tween on this slider has already finished.
    EXPECT_EQ(tweens.Kill(g), 1); // killing the object stops its widgets' tweens
    float stopped = slider->value();
    // Long enough for the tween to have reached 0 if it were still alive.
    Run(1);
    EXPECT_EQ(slider->value(), stopped);
    EXPECT_FALSE(done);

    TweenValue(slider, 0, 1);
    scene.Destroy(g);
    Run(0.5f); // the widget is gone: the tween ends quietly
}
