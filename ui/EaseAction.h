#pragma once

namespace EasyAnimation {

// The easing curves, numbered as scene files store them.
enum class EaseActionMethod {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The standard easing equations as the panel animations use them. Only Linear and Spring clamp
// their input; the exponential curves have no special case at the ends (InExpo(0) is 2^-10).
class EaseAction {
public:
    // An unknown curve number gives x back.
    static float GetEaseAction(EaseActionMethod ease_type, float x);
};

} // namespace EasyAnimation
