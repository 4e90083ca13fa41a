/*
 * Turns a curve name and a progress t into eased progress. Evaluate pins the two ends and passes
 * the rest to EvaluateUnclamped, whose switch picks the formula. For most families the in curve is
 * written out by hand and Out and InOut derive the other two by mirroring; bounce starts from its
 * out curve instead. Nothing here keeps state, so each result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Math.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Elastic period as a fraction of the run; the in-out curve stretches it over both halves.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticPeriodInOut = 0.45f;

using Curve = float (*)(float);

// Every out and in-out curve is built from its in curve, so the three stay mirror images.
float Out(Curve in, float t) {
    return 1 - in(1 - t);
}
float InOut(Curve in, float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InQuad(float t) {
    return t * t;
}
float InCubic(float t) {
    return t * t * t;
}
float InQuart(float t) {
    return t * t * t * t;
}
float InQuint(float t) {
    return t * t * t * t * t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float InExpo(float t) {
    // The power alone would give 2^-10, about 0.001, at t = 0, so the start is set to 0 outright.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1));
}
float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}

// Dips below 0 while t < s / (s + 1), about 0.63 for kBack; at t = 0.5 InBack gives about -0.088.
float InBackWith(float t, float s) {
    return t * t * ((s + 1) * t - s);
}
float InBack(float t) {
    return InBackWith(t, kBack);
}
float InBackWide(float t) {
    return InBackWith(t, kBackInOut);
}

// Unit amplitude, so the phase shift is a quarter period.
float InElasticWith(float t, float p) {
    float u = t - 1;
    // At t = 1 the sine's angle is -pi / 2, which makes the result 1. At t = 0 a tiny remainder is
    // left, which Evaluate hides by pinning the ends.
    return -std::exp2(10 * u) * std::sin((u - p / 4) * 2 * kPi / p);
}
float InElastic(float t) {
    return InElasticWith(t, kElasticPeriod);
}
float InElasticWide(float t) {
    return InElasticWith(t, kElasticPeriodInOut);
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}

} // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween sits on its end value whatever the curve.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return EvaluateUnclamped(ease, t);
}

float EvaluateUnclamped(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return Out(InSine, t);
    case Ease::InOutSine:
        return InOut(InSine, t);
    case Ease::InQuad:
        return InQuad(t);
    case Ease::OutQuad:
        return Out(InQuad, t);
    case Ease::InOutQuad:
        return InOut(InQuad, t);
    case Ease::InCubic:
        return InCubic(t);
    case Ease::OutCubic:
        return Out(InCubic, t);
    case Ease::InOutCubic:
        return InOut(InCubic, t);
    case Ease::InQuart:
        return InQuart(t);
    case Ease::OutQuart:
        return Out(InQuart, t);
    case Ease::InOutQuart:
        return InOut(InQuart, t);
    case Ease::InQuint:
        return InQuint(t);
    case Ease::OutQuint:
        return Out(InQuint, t);
    case Ease::InOutQuint:
        return InOut(InQuint, t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return Out(InExpo, t);
    case Ease::InOutExpo:
        return InOut(InExpo, t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(InCirc, t);
    case Ease::InOutCirc:
        return InOut(InCirc, t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(InBack, t);
    case Ease::InOutBack:
        return InOut(InBackWide, t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(InElastic, t);
    case Ease::InOutElastic:
        return InOut(InElasticWide, t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(InBounce, t);
    }
    // Reached only by a value that matches no enumerator, which is then treated as linear.
    return t;
}

} // namespace engine
