#pragma once

#include "engine/math/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Graphic;
class Image;
class Slider;

// Tweens of widget values on the running game's tween manager. Like every tween they stop
// quietly when their widget goes and stop without completing on Kill of the widget or its
// object.

// The graphic's whole colour.
Tweener& TweenColor(Graphic* graphic, Color end, float duration);
// The graphic's alpha only; its red, green and blue stay whatever they are meanwhile.
Tweener& TweenAlpha(Graphic* graphic, float end, float duration);
Tweener& TweenFillAmount(Image* image, float end, float duration);
// Through SetValue: the slider's listeners hear every step.
Tweener& TweenValue(Slider* slider, float end, float duration);

} // namespace engine
