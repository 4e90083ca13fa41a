#pragma once

namespace engine {

// The standard named easing curves. Each maps progress 0 to 0 and 1 to 1; Back and Elastic
// overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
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
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween uses when the caller names no curve.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress at t, for t in [0, 1].
float Evaluate(Ease ease, float t);

// The curve's formula alone: its ends are not pinned to exactly 0 and 1, and t outside [0, 1]
// carries the formula on. For easing tables that keep their own rules at the ends.
float EvaluateUnclamped(Ease ease, float t);

} // namespace engine
