/*
 * Holds the easing functions to hand-worked values and to the shape of each curve. The sample
 * table gives the value at half time for each listed ease, while Curve samples a whole run for the
 * tests on jumps, order and extremes. Evaluate clamps progress and pins both ends, and
 * EvaluateUnclamped follows the bare formula, so the two are tested apart. A new ease needs a row
 * in the table and a place in one of the shape tests.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Sample {
    Ease ease;
    const char* name;
    float half; // value at t = 0.5, worked out by hand from the curve's formula
};

// An out curve is its in curve turned about the centre, out(t) = 1 - in(1 - t), so the halves of a
// pair add up to 1: 0.125 and 0.875 for cubic. In-out curves pass through 0.5. InBack goes below
// zero: 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
const std::vector<Sample> kSamples = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.29289322f},
    {Ease::OutSine, "OutSine", 0.70710678f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.13397460f},
    {Ease::OutCirc, "OutCirc", 0.86602540f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

// Gives 1001 values with both ends included, so index i stands for progress i / 1000 and front and
// back are the values at 0 and 1.
std::vector<float> Curve(Ease ease) {
    std::vector<float> v;
    for (int i = 0; i <= 1000; ++i)
        v.push_back(Evaluate(ease, i / 1000.0f));
    return v;
}

} // namespace

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHitsItsMidpoint) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.name);
        // Compared exactly: the bare exponential would start at 2^-10, not at 0.
        EXPECT_EQ(Evaluate(s.ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(s.ease, 1), 1.0f);
        EXPECT_NEAR(Evaluate(s.ease, 0.5f), s.half, 1e-6f);
        // Progress outside the run is held at its ends.
        EXPECT_EQ(Evaluate(s.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(s.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, UnclampedCurvesKeepTheirFormulaAtAndPastTheEnds) {
    EXPECT_FLOAT_EQ(EvaluateUnclamped(Ease::InCubic, 2), 8);
    // 1 - (1 - t)^2 at t = -1 is 1 - 4 = -3, so clamping would show at once.
    EXPECT_FLOAT_EQ(EvaluateUnclamped(Ease::OutQuad, -1), -3);
    // Elastic's formula starts a hair below zero; only Evaluate pins it.
    EXPECT_NEAR(EvaluateUnclamped(Ease::InElastic, 0), -std::exp2(-10.0f) / 2, 1e-7f);
}

TEST(EaseTest, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, CurvesHaveNoJumps) {
    // Catches in-out halves that do not meet and out curves mirrored the wrong way.
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.name);
        std::vector<float> v = Curve(s.ease);
        // The limit sits just above the steepest honest step. InCirc climbs sqrt(1 - 0.999^2),
        // about 0.0447, in its last thousandth, so a coarser grid would need a larger limit.
        for (size_t i = 1; i < v.size(); ++i)
            ASSERT_LT(std::abs(v[i] - v[i - 1]), 0.05f) << "at " << i;
    }
}

TEST(EaseTest, PlainCurvesRiseSteadilyWithinTheRun) {
    for (Ease e :
         {Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
          Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
          Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
          Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc}) {
        SCOPED_TRACE(static_cast<int>(e));
        std::vector<float> v = Curve(e);
        // Equal neighbours pass, which flat ends need: OutQuint at 0.998 already rounds to 1. Once
        // the order holds, checking the two ends bounds the whole curve.
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        EXPECT_GE(v.front(), 0.0f);
        EXPECT_LE(v.back(), 1.0f);
    }
}

TEST(EaseTest, BackAndElasticOvershootByTheirStandardAmounts) {
    struct Extreme {
        Ease ease;
        float min, max;
    };
    // Back's constant gives a 10 % overshoot, also for in-out with its wider constant; elastic
    // swings of a 0.3 period (0.45 for in-out) and unit amplitude.
    const Extreme cases[] = {
        {Ease::InBack, -0.1f, 1.0f},       {Ease::OutBack, 0.0f, 1.1f},
        {Ease::InOutBack, -0.1f, 1.1f},    {Ease::InElastic, -0.3731f, 1.0f},
        {Ease::OutElastic, 0.0f, 1.3731f}, {Ease::InOutElastic, -0.1183f, 1.1183f},
    };
    for (const Extreme& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        std::vector<float> v = Curve(c.ease);
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        // The tolerance covers the rounded figures in the table and a peak that falls between two
        // samples.
        EXPECT_NEAR(*lo, c.min, 0.003f);
        EXPECT_NEAR(*hi, c.max, 0.003f);
    }
}

TEST(EaseTest, BounceStaysWithinTheRun) {
    for (Ease e : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
        std::vector<float> v = Curve(e);
        auto [lo, hi] = std::minmax_element(v.begin(), v.end());
        EXPECT_GE(*lo, 0.0f);
        // The slack is for float rounding where the arcs touch 1.
        EXPECT_LE(*hi, 1.0f + 1e-6f);
    }
}
