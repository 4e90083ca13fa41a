#include "ui/EaseAction.h"

#include "engine/math/Math.h"

#include <cmath>

namespace EasyAnimation {

namespace {

constexpr float kPi = engine::kPi;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = 0.075f; // a quarter of the period

float Spring(float x) {
    x = engine::Clamp01(x);
    return (std::sin(x * kPi * (0.2f + 2.5f * x * x * x)) * std::pow(1 - x, 2.2f) + x) * (1 + 1.2f * (1 - x));
}

float InOutQuad(float x) {
    float u = 2 * x;
    if (u < 1) return 0.5f * u * u;
    u -= 1;
    return -0.5f * (u * (u - 2) - 1);
}

float InOutCubic(float x) {
    float u = 2 * x;
    if (u < 1) return 0.5f * u * u * u;
    u -= 2;
    return 0.5f * (u * u * u + 2);
}

float InOutQuart(float x) {
    float u = 2 * x;
    if (u < 1) return 0.5f * u * u * u * u;
    u -= 2;
    return -0.5f * (u * u * u * u - 2);
}

float InOutQuint(float x) {
    float u = 2 * x;
    if (u < 1) return 0.5f * u * u * u * u * u;
    u -= 2;
    return 0.5f * (u * u * u * u * u + 2);
}

float InOutExpo(float x) {
    if (x < 0.5f) return 0.5f * std::exp2(10 * (2 * x - 1));
    return 0.5f * (2 - std::exp2(-10 * (2 * x - 1)));
}

float InOutCirc(float x) {
    float u = 2 * x;
    if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
    u -= 2;
    return 0.5f * (std::sqrt(1 - u * u) + 1);
}

float OutBounce(float x) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (x < 1 / d) return n * x * x;
    if (x < 2 / d) {
        x -= 1.5f / d;
        return n * x * x + 0.75f;
    }
    if (x < 2.5f / d) {
        x -= 2.25f / d;
        return n * x * x + 0.9375f;
    }
    x -= 2.625f / d;
    return n * x * x + 0.984375f;
}

float InOutBounce(float x) {
    if (x < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * x));
    return 0.5f * OutBounce(2 * x - 1) + 0.5f;
}

float InOutBack(float x) {
    constexpr float s = kBackInOut;
    if (x < 0.5f) {
        float u = 2 * x;
        return 0.5f * u * u * ((s + 1) * u - s);
    }
    float u = 2 * x - 2;
    return 0.5f * (u * u * ((s + 1) * u + s) + 2);
}

float ElasticWave(float u) {
    return std::sin((u - kElasticShift) * 2 * kPi / kElasticPeriod);
}

float InElastic(float x) {
    if (x == 0) return 0;
    if (x == 1) return 1;
    return -std::exp2(10 * (x - 1)) * ElasticWave(x - 1);
}

float OutElastic(float x) {
    if (x == 0) return 0;
    if (x == 1) return 1;
    return std::exp2(-10 * x) * ElasticWave(x) + 1;
}

float InOutElastic(float x) {
    if (x == 0) return 0;
    if (x == 1) return 1;
    float u = 2 * x - 1;
    if (u < 0) return -0.5f * std::exp2(10 * u) * ElasticWave(u);
    return 0.5f * std::exp2(-10 * u) * ElasticWave(u) + 1;
}

} // namespace

float EaseAction::GetEaseAction(EaseActionMethod ease_type, float x) {
    switch (ease_type) {
    case EaseActionMethod::Linear:
        return engine::Clamp01(x);
    case EaseActionMethod::Spring:
        return Spring(x);
    case EaseActionMethod::InQuad:
        return x * x;
    case EaseActionMethod::OutQuad:
        return -x * (x - 2);
    case EaseActionMethod::InOutQuad:
        return InOutQuad(x);
    case EaseActionMethod::InCubic:
        return x * x * x;
    case EaseActionMethod::OutCubic:
        return (x - 1) * (x - 1) * (x - 1) + 1;
    case EaseActionMethod::InOutCubic:
        return InOutCubic(x);
    case EaseActionMethod::InQuart:
        return x * x * x * x;
    case EaseActionMethod::OutQuart:
        return -((x - 1) * (x - 1) * (x - 1) * (x - 1) - 1);
    case EaseActionMethod::InOutQuart:
        return InOutQuart(x);
    case EaseActionMethod::InQuint:
        return x * x * x * x * x;
    case EaseActionMethod::OutQuint:
        return (x - 1) * (x - 1) * (x - 1) * (x - 1) * (x - 1) + 1;
    case EaseActionMethod::InOutQuint:
        return InOutQuint(x);
    case EaseActionMethod::InSine:
        return 1 - std::cos(x * kPi / 2);
    case EaseActionMethod::OutSine:
        return std::sin(x * kPi / 2);
    case EaseActionMethod::InOutSine:
        return -0.5f * (std::cos(kPi * x) - 1);
    case EaseActionMethod::InExpo:
        return std::exp2(10 * (x - 1));
    case EaseActionMethod::OutExpo:
        return 1 - std::exp2(-10 * x);
    case EaseActionMethod::InOutExpo:
        return InOutExpo(x);
    case EaseActionMethod::InCirc:
        return -(std::sqrt(1 - x * x) - 1);
    case EaseActionMethod::OutCirc:
        return std::sqrt(1 - (x - 1) * (x - 1));
    case EaseActionMethod::InOutCirc:
        return InOutCirc(x);
    case EaseActionMethod::InBounce:
        return 1 - OutBounce(1 - x);
    case EaseActionMethod::OutBounce:
        return OutBounce(x);
    case EaseActionMethod::InOutBounce:
        return InOutBounce(x);
    case EaseActionMethod::InBack:
        return x * x * ((kBack + 1) * x - kBack);
    case EaseActionMethod::OutBack:
        return (x - 1) * (x - 1) * ((kBack + 1) * (x - 1) + kBack) + 1;
    case EaseActionMethod::InOutBack:
        return InOutBack(x);
    case EaseActionMethod::InElastic:
        return InElastic(x);
    case EaseActionMethod::OutElastic:
        return OutElastic(x);
    case EaseActionMethod::InOutElastic:
        return InOutElastic(x);
    }
    return x;
}

} // namespace EasyAnimation
