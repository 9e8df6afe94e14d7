/*
 * Checks the vector types against values worked out by hand, from axis handedness and angles to
 * indexing, interpolation and length comparison. Results a float holds exactly are compared with
 * EXPECT_EQ, while tolerances cover those where a root, a division or trigonometry may round. The
 * tests share no state. The 3D signed angle test runs once for each row of a table, and the last
 * test compares two methods of the same vector with each other instead of with constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// The first three products are one cycle of the axes, so a swapped sign or axis breaks at least
// one of them. The fourth swaps the operands of the first and must flip the result from up to
// down.
TEST(Vector3Handedness, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::forward()), Vector3::down());
}

struct SignedAngleCase {
    Vector3 from;
    Vector3 to;
    Vector3 axis;
    float expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of SignedAngleCase.
// Without it, a failing row would be shown as raw bytes.
void PrintTo(const SignedAngleCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.from) << " to " << ::testing::PrintToString(c.to) << " about "
        << ::testing::PrintToString(c.axis);
}

class Vector3SignedAngle : public ::testing::TestWithParam<SignedAngleCase> {};
TEST_P(Vector3SignedAngle, IsPositiveClockwiseLookingAlongTheAxis) {
    const SignedAngleCase c = GetParam();
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f);
}
// The sign follows Cross(from, to) measured against the axis: forward to down crosses to right, so
// about right it is +90. Swapping the vectors or negating the axis flips it. Lengths do not
// matter, as the (3, 0, 3) row still gives 45.
INSTANTIATE_TEST_SUITE_P(
    Table, Vector3SignedAngle,
    ::testing::Values(SignedAngleCase{Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
                      SignedAngleCase{Vector3::right(), Vector3::forward(), Vector3::up(), -90.0f},
                      SignedAngleCase{Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
                      SignedAngleCase{Vector3::forward(), Vector3(1.0f, 0.0f, 1.0f) * 3.0f, Vector3::up(), 45.0f},
                      SignedAngleCase{Vector3::forward(), Vector3::down(), Vector3::right(), 90.0f},
                      SignedAngleCase{Vector3::forward(), Vector3::forward() * 2.0f, Vector3::up(), 0.0f},
                      // The axis only picks the sign; the unsigned angle is measured in 3D.
                      SignedAngleCase{Vector3::forward(), Vector3(1.0f, 1.0f, 0.0f), Vector3::up(), 90.0f}));

// Right to (-1, -1) is 225 degrees counter-clockwise, but the shorter way round is reported, hence
// -135.
TEST(Vector2Angles, SignedAngleIsPositiveCounterClockwise) {
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2(-1.0f, -1.0f)), -135.0f, 1e-3f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right()), Vector2::up());
}

// A zero vector has no direction, and its angle is defined as exactly 0. The last check needs a
// wide tolerance because the arccosine is steep near 1: a cosine just 6e-8 short of 1 already
// reads as about 0.02 degrees.
TEST(VectorAngle, UnsignedAngleAndZeroVectors) {
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3::down()), 180.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 1, 0), Vector3::right()), 45.0f, 1e-4f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::right()), 0.0f);
    // Nearly parallel vectors whose normalized dot rounds past 1 must not give NaN.
    EXPECT_NEAR(Vector3::Angle(Vector3(0.1f, 0.1f, 0.1f), Vector3(0.3f, 0.3f, 0.3f)), 0.0f, 0.05f);
}

TEST(VectorNormalize, ZeroAndTinyVectorsBecomeZeroOthersUnitLength) {
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A length of 1e-6 is not zero but falls under the cutoff, so the result is zero and not a
    // unit vector made of rounding noise.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(3.0f, -4.0f, 12.0f).normalized().magnitude(), 1.0f, 1e-6f);
    Vector2 v(0.0f, -5.0f);
    v.Normalize();
    EXPECT_EQ(v, Vector2::down());
    EXPECT_NEAR(Vector4(1, 2, 3, 4).normalized().sqrMagnitude(), 1.0f, 1e-6f);
}

TEST(VectorArithmetic, OperatorsAreComponentWise) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(v * Vector3(2, 3, 4), Vector3(2, 6, 12));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    // Traced from (1, 2, 3): adding one gives (2, 3, 4), doubling (4, 6, 8), subtracting (4, 6,
    // 0), and dividing per component (2, 2, 0).
    v += Vector3::one();
    v *= 2.0f;
    v -= Vector3(0, 0, 8);
    v /= Vector3(2, 3, 1);
    EXPECT_EQ(v, Vector3(2, 2, 0));
    // Equality is exact, so even 1e-7 in one component makes vectors differ; Approximately is the
    // tolerant comparison.
    EXPECT_NE(v, Vector3(2, 2, 1e-7f));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, 5)), Vector2(8, 15));
    EXPECT_EQ(Vector4(1, 2, 3, 4) + Vector4::one(), Vector4(2, 3, 4, 5));
}

TEST(VectorIndexing, ReadsAndWritesComponentsAndRejectsBadIndices) {
    Vector4 v(1, 2, 3, 4);
    v[3] = 9.0f;
    EXPECT_EQ(v.w, 9.0f);
    const Vector3 c(7, 8, 9);
    EXPECT_EQ(c[0] + c[1] + c[2], 24.0f);
    EXPECT_THROW(v[4], std::out_of_range);
    EXPECT_THROW(c[-1], std::out_of_range);
    // EXPECT_THROW checks just the exception's type, so the message is caught and compared by
    // hand. FAIL is reached when the write did not throw.
    try {
        Vector2 w;
        w[2] = 1.0f;
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Vector2 index 2 is out of range");
    }
}

TEST(VectorInterpolation, LerpClampsMoveTowardsStopsAtTarget) {
    const Vector3 a(0, 0, 0), b(10, 0, 0);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 0, 0));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    // Without clamping, a negative factor runs backwards past the start: 10 * -0.5 = -5.
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, -0.5f), Vector3(-5, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 3.0f), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(a, b, 30.0f), b);
    // Start and target coincide here, so a step divided by the remaining distance would be 0 / 0.
    EXPECT_EQ(Vector3::MoveTowards(b, b, 1.0f), b);
    // The target is 5 away, so a step of 2.5 ends halfway.
    EXPECT_VEC_NEAR(Vector2::MoveTowards(Vector2(0, 0), Vector2(3, 4), 2.5f), Vector2(1.5f, 2.0f), 1e-6f);
    EXPECT_VEC_NEAR(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4), 1e-6f);
    // This vector has length 1, under the limit of 5, and must come back unchanged, hence the
    // exact comparison.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 0.6f, 0.8f), 5.0f), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(VectorProjection, ProjectPlaneAndReflect) {
    const Vector3 v(3, 4, 5);
    // The length of the second vector must cancel out: the dot product 8 over the squared length 4
    // gives 2, and 2 * (0, 2, 0) is (0, 4, 0).
    EXPECT_VEC_NEAR(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0), 1e-6f);
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_VEC_NEAR(Vector3::ProjectOnPlane(v, Vector3::up() * 7.0f), Vector3(3, 0, 5), 1e-6f);
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(-2, 3), Vector2::right()), Vector2(2, 3));
}

TEST(VectorConversion, TwoAndThreeDimensions) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 5.0f), Vector3(1, 2, 5));
    EXPECT_EQ(Vector3(1, 2, 3).ToVector2(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1.0f), Vector4(1, 2, 3, 1));
    // Going down to three dimensions drops w and does not divide by it.
    EXPECT_EQ(Vector4(1, 2, 3, 4).ToVector3(), Vector3(1, 2, 3));
}

TEST(VectorApproximately, ComparesByDistance) {
    EXPECT_TRUE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.000001f)));
    EXPECT_FALSE(Approximately(Vector3(1, 2, 3), Vector3(1, 2, 3.1f)));
    // (0.3, 0.4) lies 0.5 away, and the limit itself still counts as near. A check per component
    // would wrongly accept 0.49 as well, since neither component exceeds 0.4.
    EXPECT_TRUE(Vector2::Approximately(Vector2(0, 0), Vector2(0.3f, 0.4f), 0.5f));
    EXPECT_FALSE(Vector2::Approximately(Vector2(0, 0), Vector2(0.3f, 0.4f), 0.49f));
}

// The squared-length shortcut must give the root's answer everywhere, most of all where the root's
// rounding decides: lengths a few ulps and a few tenths of a thousandth around the limit, off-axis
// vectors whose squared length rounds, and the limits outside the shortcut's range.
TEST(VectorLongerThan, AnswersAsTheMagnitudeDoes) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The squares of 1e-20 and 1e20 leave the normal float range, one far too small and the other
    // overflowing. For -2 the answer is true for every length, although its square is positive.
    const float limits[] = {30.6f, 1.0f, 0.1f, 1e-14f, 1e14f, 0.0f, -2.0f, 1e-20f, 1e20f, kInf};
    for (const float limit : limits) {
        for (int k = -30; k <= 30; ++k) {
            // Scaling an infinite limit would yield only infinity, so a finite 1e30 stands in; its
            // square overflows, yet it is not longer than infinity.
            const float around = std::isfinite(limit) ? limit * (1.0f + static_cast<float>(k) * 5e-5f) : 1e30f;
            float lengths[] = {around, std::nextafter(around, 0.0f), std::nextafter(around, kInf)};
            for (const float length : lengths) {
                // (0.6, 0, 0.8) and (0.48, 0.6, 0.64) are unit directions, so all three vectors
                // have nearly the same length but round differently.
                for (const Vector3 v : {Vector3(length, 0.0f, 0.0f), Vector3(length * 0.6f, 0.0f, length * 0.8f),
                                        Vector3(length * 0.48f, length * 0.6f, length * 0.64f)}) {
                    EXPECT_EQ(v.LongerThan(limit), v.magnitude() > limit)
                        << "limit " << limit << ", vector " << v.x << " " << v.y << " " << v.z;
                }
            }
        }
    }
    // A comparison with NaN is false, so a NaN component or limit must give false here too; a test
    // written as "not shorter or equal" would give true.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector2 v : {Vector2(nan, 0.0f), Vector2(kInf, 0.0f), Vector2(0.0f, 0.0f)}) {
        EXPECT_EQ(v.LongerThan(1.0f), v.magnitude() > 1.0f) << v.x << " " << v.y;
        EXPECT_EQ(v.LongerThan(nan), v.magnitude() > nan) << v.x << " " << v.y;
    }
}

}  // namespace
}  // namespace engine
