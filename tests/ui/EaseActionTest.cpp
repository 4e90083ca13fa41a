/*
 * Checks the easing curves as plain functions of progress, then the drive that feeds them time.
 * The curve function mostly does not limit its input, so the drive has to clamp time to its
 * duration before asking for a value and then scale the result onto its own range. The tests cover
 * inner points, both ends, input outside the run and a value that names no curve.
 */
#include "ui/EaseAction.h"

#include "ui/EaseAinmationDrive.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace EasyAnimation;

namespace {

// One point on one curve; x is the raw input and may lie outside 0 to 1. The In and InOut forms
// can be worked from the Out form: InBounce at 0.3 is 1 − OutBounce(0.7) = 1 − 0.930625 =
// 0.069375, and InOutBounce at 0.8 is (1 + OutBounce(0.6)) / 2 = 1.7725 / 2 = 0.88625.
struct Sample {
    EaseActionMethod ease;
    float x;
    float expected;
};

// Hand-worked values of the standard equations, chosen where the curves differ from each other
// and where Back, Elastic and Spring leave [0, 1].
constexpr Sample kSamples[] = {
    {EaseActionMethod::Linear, 0.3f, 0.3f},
    {EaseActionMethod::Linear, 1.5f, 1},
    {EaseActionMethod::Linear, -0.5f, 0},
    {EaseActionMethod::Spring, 0.25f, 0.6633367f},
    {EaseActionMethod::Spring, 0.5f, 1.051016f},
    {EaseActionMethod::Spring, 2, 1},
    {EaseActionMethod::InQuad, 0.5f, 0.25f},
    {EaseActionMethod::OutQuad, 0.5f, 0.75f},
    {EaseActionMethod::InOutQuad, 0.25f, 0.125f},
    {EaseActionMethod::InOutQuad, 0.75f, 0.875f},
    {EaseActionMethod::InCubic, 0.5f, 0.125f},
    {EaseActionMethod::OutCubic, 0.5f, 0.875f},
    {EaseActionMethod::InOutCubic, 0.25f, 0.0625f},
    {EaseActionMethod::InQuart, 0.5f, 0.0625f},
    {EaseActionMethod::OutQuart, 0.5f, 0.9375f},
    {EaseActionMethod::InOutQuart, 0.75f, 0.96875f},
    {EaseActionMethod::InQuint, 0.5f, 0.03125f},
    {EaseActionMethod::OutQuint, 0.5f, 0.96875f},
    {EaseActionMethod::InOutQuint, 0.25f, 0.015625f},
    {EaseActionMethod::InSine, 0.5f, 0.2928932f},
    {EaseActionMethod::OutSine, 0.5f, 0.7071068f},
    {EaseActionMethod::InOutSine, 0.25f, 0.1464466f},
    {EaseActionMethod::InOutExpo, 0.25f, 0.015625f},
    {EaseActionMethod::InOutExpo, 0.75f, 0.984375f},
    {EaseActionMethod::InCirc, 0.5f, 0.1339746f},
    {EaseActionMethod::OutCirc, 0.5f, 0.8660254f},
    {EaseActionMethod::InOutCirc, 0.25f, 0.0669873f},
    {EaseActionMethod::InOutCirc, 0.75f, 0.9330127f},
    {EaseActionMethod::OutBounce, 0.3f, 0.680625f},
    {EaseActionMethod::OutBounce, 0.6f, 0.7725f},
    {EaseActionMethod::OutBounce, 0.85f, 0.9451562f},
    {EaseActionMethod::OutBounce, 0.95f, 0.9845312f},
    {EaseActionMethod::InBounce, 0.3f, 0.069375f},
    {EaseActionMethod::InOutBounce, 0.3f, 0.045f},
    {EaseActionMethod::InOutBounce, 0.8f, 0.88625f},
    {EaseActionMethod::InBack, 0.2f, -0.04645056f},
    {EaseActionMethod::OutBack, 0.8f, 1.046451f},
    {EaseActionMethod::InOutBack, 0.1f, -0.03751855f},
    {EaseActionMethod::InOutBack, 0.9f, 1.037519f},
    {EaseActionMethod::InElastic, 0.9f, -0.25f},
    {EaseActionMethod::OutElastic, 0.1f, 1.25f},
    {EaseActionMethod::InOutElastic, 0.3f, -0.015625f},
    {EaseActionMethod::InOutElastic, 0.6f, 1.0625f},
};

} // namespace

TEST(EaseActionTest, CurvesAtSamplePoints) {
    for (const Sample& s : kSamples)
        EXPECT_NEAR(EaseAction::GetEaseAction(s.ease, s.x), s.expected, 1e-5f)
            << "curve " << static_cast<int>(s.ease) << " at " << s.x;
}

TEST(EaseActionTest, EndsAreExactExceptForTheExponentialCurves) {
    // The exponential curves stop 2^-10 short of their ends: InExpo is 2^(10(x − 1)), which at 0
    // gives k, and OutExpo mirrors it at 1. InOutExpo squeezes each half into half the height, so
    // its gap is k / 2.
    const float k = std::exp2(-10.0f);
    // The loop takes the curves as numbered from 0 without gaps and InOutElastic as the last; a
    // curve added after it would go untested until this bound moves.
    for (int i = 0; i <= static_cast<int>(EaseActionMethod::InOutElastic); ++i) {
        auto ease = static_cast<EaseActionMethod>(i);
        float at0 = 0, at1 = 1;
        if (ease == EaseActionMethod::InExpo) at0 = k;
        if (ease == EaseActionMethod::OutExpo) at1 = 1 - k;
        if (ease == EaseActionMethod::InOutExpo) {
            at0 = k / 2;
            at1 = 1 - k / 2;
        }
        EXPECT_NEAR(EaseAction::GetEaseAction(ease, 0), at0, 1e-6f) << "curve " << i;
        EXPECT_NEAR(EaseAction::GetEaseAction(ease, 1), at1, 1e-6f) << "curve " << i;
    }
    // Written as a literal, so the check does not rest on the k computed above.
    EXPECT_FLOAT_EQ(EaseAction::GetEaseAction(EaseActionMethod::InExpo, 0), 0.0009765625f);
}

TEST(EaseActionTest, CurvesOtherThanLinearAndSpringCarryOnPastTheRun) {
    // The formulas simply go on: 2² = 4, 1 + (−1 − 1)³ = −7 and 2^(10 · (2 − 1)) = 1024. Whoever
    // calls a curve directly must limit x itself.
    EXPECT_FLOAT_EQ(EaseAction::GetEaseAction(EaseActionMethod::InQuad, 2), 4);
    EXPECT_FLOAT_EQ(EaseAction::GetEaseAction(EaseActionMethod::OutCubic, -1), -7);
    EXPECT_FLOAT_EQ(EaseAction::GetEaseAction(EaseActionMethod::InExpo, 2), 1024);
}

TEST(EaseActionTest, UnknownCurveGivesItsInputBack) {
    // 99 names no curve. An input of 0.37 tells a plain pass-through from a fixed 0 or 1.
    EXPECT_FLOAT_EQ(EaseAction::GetEaseAction(static_cast<EaseActionMethod>(99), 0.37f), 0.37f);
}

TEST(EaseAinmationDriveTest, ClampsTimeAndScalesOntoItsRange) {
    // The arguments are the duration, the two ends of the range and the curve. Without the clamp
    // InQuad would give 9 at −3 and 49 at 7.
    EaseAinmationDrive unit(1, 0, 1, EaseActionMethod::InQuad);
    EXPECT_FLOAT_EQ(unit.getProgress(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(unit.getProgress(-3), 0);
    EXPECT_FLOAT_EQ(unit.getProgress(7), 1);
    EXPECT_EQ(unit.startVector, engine::Vec3(0, 0, 0));
    EXPECT_EQ(unit.overVector, engine::Vec3(1, 1, 1));

    // Two seconds mapped onto 0.5..1 of a linear curve.
    EaseAinmationDrive half(2, 0.5f, 1, EaseActionMethod::Linear);
    // One second of two is progress 0.5, and 0.5 + 0.5 · (1 − 0.5) = 0.75.
    EXPECT_FLOAT_EQ(half.getProgress(1), 0.75f);

    EaseAinmationDrive vectors(1, engine::Vec3{1, 2, 3}, engine::Vec3{4, 5, 6}, EaseActionMethod::Linear);
    EXPECT_EQ(vectors.startVector, engine::Vec3(1, 2, 3));
    EXPECT_EQ(vectors.overVector, engine::Vec3(4, 5, 6));
}
