/*
 * Pins down the scalar helpers: rounding, conversion to int, wrapping, angles, interpolation,
 * powers of two and colour-space conversion. Functions with many interesting inputs use tables of
 * RoundCase or WrapCase, where one parameterized body runs per row. The rest are plain tests that
 * concentrate on limits, such as empty ranges, clamped factors, infinities and NaN. Exact
 * comparison is used where the result must be that very float, and a tolerance where rounding may
 * creep in.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

struct RoundCase {
    float value;
    float expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " -> " << c.expected; }

class MathfRound : public ::testing::TestWithParam<RoundCase> {};

TEST_P(MathfRound, RoundsHalvesToEvenKeepingSign) {
    const RoundCase c = GetParam();
    const float rounded = Mathf::Round(c.value);
    EXPECT_EQ(rounded, c.expected) << "Round(" << c.value << ")";
    // Needed on its own because 0.0f == -0.0f, so the equality check above cannot tell -0.5
    // rounding to -0 from rounding to +0.
    EXPECT_EQ(std::signbit(rounded), std::signbit(c.expected)) << "sign of Round(" << c.value << ")";
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.expected)) << "RoundToInt(" << c.value << ")";
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Floats near 8388609 are a whole
// unit apart, so adding 0.5 there would be a tie that rounds up to 8388610.
INSTANTIATE_TEST_SUITE_P(Table, MathfRound,
                         ::testing::Values(RoundCase{0.5f, 0.0f}, RoundCase{1.5f, 2.0f}, RoundCase{2.5f, 2.0f},
                                           RoundCase{3.5f, 4.0f}, RoundCase{-0.5f, -0.0f}, RoundCase{-1.5f, -2.0f},
                                           RoundCase{-2.5f, -2.0f}, RoundCase{2.4f, 2.0f}, RoundCase{2.6f, 3.0f},
                                           RoundCase{-0.3f, -0.0f},
                                           // Largest float below one half: adding 0.5 in float would
                                           // round the sum up to 1.
                                           RoundCase{0.49999997f, 0.0f}, RoundCase{8388609.0f, 8388609.0f}));

TEST(MathfToInt, SaturatesOutsideTheIntRangeInsteadOfOverflowing) {
    // Converting a float outside the int range is undefined behaviour in C++, so the limits must
    // be applied before the cast.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-1e20f), INT_MIN);
    EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::NegativeInfinity), INT_MIN);
    // NaN compares false with both limits and needs a result of its own, which is 0.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
}

TEST(MathfToInt, FloorAndCeilGoTowardsTheirSideForNegatives) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.0f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.0001f), 3);
}

// Shared by three suites. For Repeat and PingPong, a is the value and b the length; for DeltaAngle
// they are the current and target angles.
struct WrapCase {
    float a;
    float b;
    float expected;
};

void PrintTo(const WrapCase& c, std::ostream* os) { *os << "(" << c.a << ", " << c.b << ") -> " << c.expected; }

class MathfRepeat : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfRepeat, WrapsIntoZeroToLength) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-4f) << "Repeat(" << c.a << ", " << c.b << ")";
}
// Negative input still lands in the range: -1 over length 3 gives 2, where std::fmod would give
// -1. The length itself wraps to 0, so the upper end is excluded.
INSTANTIATE_TEST_SUITE_P(Table, MathfRepeat,
                         ::testing::Values(WrapCase{5.0f, 3.0f, 2.0f}, WrapCase{-1.0f, 3.0f, 2.0f},
                                           WrapCase{3.0f, 3.0f, 0.0f}, WrapCase{0.0f, 3.0f, 0.0f},
                                           WrapCase{-7.5f, 360.0f, 352.5f}, WrapCase{725.0f, 360.0f, 5.0f},
                                           WrapCase{-360.0f, 360.0f, 0.0f}, WrapCase{0.75f, 0.5f, 0.25f}));

class MathfDeltaAngle : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfDeltaAngle, GivesShortestSignedTurn) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << "DeltaAngle(" << c.a << ", " << c.b << ")";
}
// Results lie above -180 and up to 180, so a half turn reads +180 whichever way it was asked for.
// From 1080 to -1 is -1081, which is three full turns back plus -1.
INSTANTIATE_TEST_SUITE_P(Table, MathfDeltaAngle,
                         ::testing::Values(WrapCase{0.0f, 90.0f, 90.0f}, WrapCase{0.0f, 270.0f, -90.0f},
                                           WrapCase{350.0f, 10.0f, 20.0f}, WrapCase{10.0f, 350.0f, -20.0f},
                                           WrapCase{0.0f, 180.0f, 180.0f}, WrapCase{0.0f, -180.0f, 180.0f},
                                           WrapCase{720.0f, 725.0f, 5.0f}, WrapCase{-45.0f, 45.0f, 90.0f},
                                           WrapCase{1080.0f, -1.0f, -1.0f}));

class MathfPingPong : public ::testing::TestWithParam<WrapCase> {};
TEST_P(MathfPingPong, BouncesBetweenZeroAndLength) {
    const WrapCase c = GetParam();
    EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-4f) << "PingPong(" << c.a << ", " << c.b << ")";
}
INSTANTIATE_TEST_SUITE_P(Table, MathfPingPong,
                         ::testing::Values(WrapCase{0.5f, 2.0f, 0.5f}, WrapCase{2.5f, 2.0f, 1.5f},
                                           WrapCase{4.0f, 2.0f, 0.0f}, WrapCase{5.0f, 2.0f, 1.0f},
                                           WrapCase{-0.5f, 2.0f, 0.5f}));

TEST(MathfAngles, LerpAndMoveTowardsAngleGoTheShortWayRound) {
    // Halfway along the 20-degree gap is 360, which Repeat folds back to 0.
    EXPECT_NEAR(Mathf::Repeat(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f), 0.0f, 1e-3f);
    // The result is not wrapped: it runs on past 360 to 370 instead of returning 10.
    EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-3f) << "t is clamped";
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-3f);
    // The step of 30 exceeds the gap of 20, so the target comes back exactly as passed in.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfInterpolation, LerpClampsAndInverseLerpHandlesEmptyRange) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A reversed range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // An empty range would divide zero by zero, so 0 is returned instead.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(1.0f, 3.0f, 0.5f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(1.0f, 3.0f, 7.0f), 3.0f);
    // The usual cubic 3t^2 - 2t^3 gives 0.028 here.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.1f), 0.1f) << "eases in";
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 3.0f, 0.5f), 1.5f);
    EXPECT_EQ(Mathf::MoveTowards(1.0f, 3.0f, 5.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(3.0f, 1.0f, 0.5f), 2.5f);
}

TEST(MathfBasics, SignOfZeroIsPositiveAndApproximatelyScalesWithMagnitude) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // The tolerance grows with the operands: 0.5 is eight float steps at one million, yet far too
    // much near 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(-2.0f), 0.0f);
}

TEST(MathfPowersOfTwo, NextPowerOfTwoTable) {
    const int cases[][2] = {{0, 0}, {-5, 0}, {1, 1}, {2, 2}, {3, 4}, {7, 8}, {8, 8}, {1000, 1024}, {1 << 30, 1 << 30}};
    for (const auto& c : cases) EXPECT_EQ(Mathf::NextPowerOfTwo(c[0]), c[1]) << "NextPowerOfTwo(" << c[0] << ")";
    // The next power would be 2^31, which does not fit in an int, so the call throws instead of
    // overflowing.
    EXPECT_THROW(Mathf::NextPowerOfTwo((1 << 30) + 1), std::out_of_range);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    // The common n & (n - 1) test alone would accept zero.
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(-8));
}

TEST(MathfColourSpace, GammaAndLinearAreInversesWithSrgbValues) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.2140411f, 1e-5f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.2140411f), 0.5f, 1e-5f);
    // Zero falls on the straight part of the sRGB curve, so it maps to exactly zero.
    EXPECT_EQ(Mathf::GammaToLinearSpace(0.0f), 0.0f);
    EXPECT_NEAR(Mathf::GammaToLinearSpace(1.0f), 1.0f, 1e-6f);
    // The steps cross both the straight part near black and the power curve. Rounding builds up in
    // v, so the loop may stop just short of 1; the check above covers that end.
    for (float v = 0.0f; v <= 1.0f; v += 0.01f)
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
}

}  // namespace
}  // namespace engine
