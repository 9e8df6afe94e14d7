/*
 * Evaluates small keyed curves and compares them with values worked out by hand: between keys,
 * outside them, with no keys and across a step. A key is written as time, value, in tangent, out
 * tangent.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentUsesValuesAndTangentsScaledBySpan) {
    // Span 2: p(s) = h00*1 + h10*(out 2 * 2) + h01*3 + h11*(in -1 * 2); at s = 0.5:
    // 0.5*1 + 0.125*4 + 0.5*3 - 0.125*(-2) = 2.75.
    const AnimationCurve curve{{1.0f, 1.0f, 0.0f, 2.0f}, {3.0f, 3.0f, -1.0f, 0.0f}};
    EXPECT_NEAR(curve.Evaluate(2.0f), 2.75f, 1e-6f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 3.0f);
}

// The keys are given latest first. Once sorted, times before 0 hold the value 2 and times after 1
// hold the value 5.
TEST(AnimationCurve, HoldsEndValuesOutsideItsKeysAndSortsThem) {
    const AnimationCurve curve{{1.0f, 5.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-3.0f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(7.0f), 5.0f);
    ASSERT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);
}

TEST(AnimationCurve, LinearCurveIsTheIdentityAndEmptyCurveIsZero) {
    const AnimationCurve linear = AnimationCurve::Linear();
    for (float t : {0.1f, 0.37f, 0.8f}) EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

// An infinite out tangent holds the key's value until the next key is reached; put into the
// Hermite formula it would give no finite result.
TEST(AnimationCurve, InfiniteTangentMakesAStepAndSameTimeKeyReplaces) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve curve{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 4.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.99f), 1.0f);
    // A key already sits at time 1, so this one takes its place: the count stays at 2 and the
    // value there goes from 4 to 9.
    curve.AddKey({1.0f, 9.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.keys().size(), 2u);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 9.0f);
}

}  // namespace
}  // namespace engine
