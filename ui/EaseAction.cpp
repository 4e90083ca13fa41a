/*
 * Turns a progress value into an eased one, choosing the formula by curve number. The power, sine,
 * circular, bounce and back curves go to the engine's unclamped evaluator, as do the in and out
 * elastic once their ends are pinned. The spring, exponential and in-out elastic curves are
 * computed here. Nothing is stored between calls, so the result depends on the arguments alone.
 */
#include "ui/EaseAction.h"

#include "engine/math/Math.h"
#include "engine/tween/Ease.h"

#include <cmath>

namespace EasyAnimation {

namespace {

using engine::Ease;
using engine::EvaluateUnclamped;

constexpr float kPi = engine::kPi;
// The in-out elastic here keeps the period of the in and out curves rather than the engine's
// wider in-out one.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f; // a quarter of the period

float Spring(float x) {
    // Above 1 the base 1 - x would be negative, and std::pow of a negative base with the exponent
    // 2.2 is not a number.
    x = engine::Clamp01(x);
    // The power term fades the swing out and the last factor pushes the value ahead early on. At 0
    // the result is 0, at 0.5 it is already about 1.05, and at 1 it settles on 1.
    return (std::sin(x * kPi * (0.2f + 2.5f * x * x * x)) * std::pow(1 - x, 2.2f) + x) * (1 + 1.2f * (1 - x));
}

// Unlike the engine's, these exponential curves have no special case at the ends.
float InOutExpo(float x) {
    // Both halves give 0.5 at x = 0.5, so the curve has no jump. The ends are slightly off: about
    // 0.0005 at 0 and 0.9995 at 1.
    if (x < 0.5f) return 0.5f * std::exp2(10 * (2 * x - 1));
    return 0.5f * (2 - std::exp2(-10 * (2 * x - 1)));
}

// At u = 0 the angle is minus a quarter turn and the sine is -1. InOutElastic needs this for its
// halves to meet: -0.5 * -1 and 0.5 * -1 + 1 are both 0.5.
float ElasticWave(float u) {
    return std::sin((u - kElasticShift) * 2 * kPi / kElasticPeriod);
}

float InOutElastic(float x) {
    // Without the two end tests the formula would give about -0.0002 at 0 and 1.0002 at 1.
    if (x == 0) return 0;
    if (x == 1) return 1;
    float u = 2 * x - 1;
    if (u < 0) return -0.5f * std::exp2(10 * u) * ElasticWave(u);
    return 0.5f * std::exp2(-10 * u) * ElasticWave(u) + 1;
}

// The elastic formula leaves its ends a little off 0 and 1; the table puts them exactly there.
float ExactEnds(Ease ease, float x) {
    // Only exactly 0 and 1 are caught; values outside that range still go to the curve.
    if (x == 0) return 0;
    if (x == 1) return 1;
    return EvaluateUnclamped(ease, x);
}

} // namespace

// The back and elastic curves leave the range 0 to 1 partway through, so callers that scale by the
// result must accept overshoot.
float EaseAction::GetEaseAction(EaseActionMethod ease_type, float x) {
    switch (ease_type) {
    case EaseActionMethod::Linear:
        return engine::Clamp01(x);
    case EaseActionMethod::Spring:
        return Spring(x);
    case EaseActionMethod::InQuad:
        return EvaluateUnclamped(Ease::InQuad, x);
    case EaseActionMethod::OutQuad:
        return EvaluateUnclamped(Ease::OutQuad, x);
    case EaseActionMethod::InOutQuad:
        return EvaluateUnclamped(Ease::InOutQuad, x);
    case EaseActionMethod::InCubic:
        return EvaluateUnclamped(Ease::InCubic, x);
    case EaseActionMethod::OutCubic:
        return EvaluateUnclamped(Ease::OutCubic, x);
    case EaseActionMethod::InOutCubic:
        return EvaluateUnclamped(Ease::InOutCubic, x);
    case EaseActionMethod::InQuart:
        return EvaluateUnclamped(Ease::InQuart, x);
    case EaseActionMethod::OutQuart:
        return EvaluateUnclamped(Ease::OutQuart, x);
    case EaseActionMethod::InOutQuart:
        return EvaluateUnclamped(Ease::InOutQuart, x);
    case EaseActionMethod::InQuint:
        return EvaluateUnclamped(Ease::InQuint, x);
    case EaseActionMethod::OutQuint:
        return EvaluateUnclamped(Ease::OutQuint, x);
    case EaseActionMethod::InOutQuint:
        return EvaluateUnclamped(Ease::InOutQuint, x);
    case EaseActionMethod::InSine:
        return EvaluateUnclamped(Ease::InSine, x);
    case EaseActionMethod::OutSine:
        return EvaluateUnclamped(Ease::OutSine, x);
    case EaseActionMethod::InOutSine:
        return EvaluateUnclamped(Ease::InOutSine, x);
    case EaseActionMethod::InExpo:
        return std::exp2(10 * (x - 1));
    case EaseActionMethod::OutExpo:
        // This starts at exactly 0 but reaches only about 0.999 at x = 1, the mirror of InExpo.
        return 1 - std::exp2(-10 * x);
    case EaseActionMethod::InOutExpo:
        return InOutExpo(x);
    case EaseActionMethod::InCirc:
        return EvaluateUnclamped(Ease::InCirc, x);
    case EaseActionMethod::OutCirc:
        return EvaluateUnclamped(Ease::OutCirc, x);
    case EaseActionMethod::InOutCirc:
        return EvaluateUnclamped(Ease::InOutCirc, x);
    case EaseActionMethod::InBounce:
        return EvaluateUnclamped(Ease::InBounce, x);
    case EaseActionMethod::OutBounce:
        return EvaluateUnclamped(Ease::OutBounce, x);
    case EaseActionMethod::InOutBounce:
        return EvaluateUnclamped(Ease::InOutBounce, x);
    case EaseActionMethod::InBack:
        return EvaluateUnclamped(Ease::InBack, x);
    case EaseActionMethod::OutBack:
        return EvaluateUnclamped(Ease::OutBack, x);
    case EaseActionMethod::InOutBack:
        return EvaluateUnclamped(Ease::InOutBack, x);
    case EaseActionMethod::InElastic:
        return ExactEnds(Ease::InElastic, x);
    case EaseActionMethod::OutElastic:
        return ExactEnds(Ease::OutElastic, x);
    case EaseActionMethod::InOutElastic:
        return InOutElastic(x);
    }
    // Reached when the number matches no enumerator. Unlike Linear this does not clamp, so 1.2
    // comes back as 1.2.
    return x;
}

} // namespace EasyAnimation
