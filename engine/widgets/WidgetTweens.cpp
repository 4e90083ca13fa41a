/*
 * Each function gives the current tween manager a widget, a getter and a setter for one of its
 * values, the end value and the duration, and returns the manager's Tweener by reference. The work
 * happens later, when the manager calls the lambdas.
 */
#include "engine/widgets/WidgetTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"

namespace engine {

// The tween manager stops a tween before its target is gone, so the lambdas may hold the
// widget's pointer.

Tweener& TweenColor(Graphic* graphic, Color end, float duration) {
    return TweenManager::Current().To(
        graphic, std::function<Color()>([graphic] { return graphic->color(); }),
        std::function<void(Color)>([graphic](Color c) { graphic->SetColor(c); }), end, duration);
}

Tweener& TweenAlpha(Graphic* graphic, float end, float duration) {
    return TweenManager::Current().To(graphic,
                                      std::function<float()>([graphic] { return graphic->color().a; }),
                                      std::function<void(float)>([graphic](float a) {
                                          // Reads the colour afresh at each step and replaces only
                                          // alpha, so a colour set while the fade runs survives
                                          // it.
                                          Color c = graphic->color();
                                          c.a = a;
                                          graphic->SetColor(c);
                                      }),
                                      end, duration);
}

Tweener& TweenFillAmount(Image* image, float end, float duration) {
    return TweenManager::Current().To(
        image, std::function<float()>([image] { return image->fillAmount(); }),
        std::function<void(float)>([image](float v) { image->SetFillAmount(v); }), end, duration);
}

// SetValue constrains each step, so an end beyond the range stops at the limit, and a whole-number
// slider going from 0 to 3 notifies only when the rounded value moves.
Tweener& TweenValue(Slider* slider, float end, float duration) {
    return TweenManager::Current().To(slider, std::function<float()>([slider] { return slider->value(); }),
                                      std::function<void(float)>([slider](float v) { slider->SetValue(v); }),
                                      end, duration);
}

} // namespace engine
