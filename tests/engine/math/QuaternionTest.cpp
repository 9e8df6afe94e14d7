/*
 * Checks rotations against known vectors and angles: built from Euler angles, an axis and angle,
 * two directions, a look direction or three scaled axes, then read back, composed and
 * interpolated. Results of rounding arithmetic are compared within a tolerance, as rotated vectors
 * or as rotations. Exact or bytewise comparison is kept for degenerate inputs with a fixed answer
 * and for two routes that must agree to the bit. The table-driven suites pair a case struct with a
 * value list, and z is forward, y up and x right throughout.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "MathTestSupport.h"
#include "engine/math/KeptLookRotation.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// The Euler angles are in degrees, one per axis. The rotation they build has to carry input onto
// expected.
struct RotatedVectorCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const RotatedVectorCase& c, std::ostream* os) {
    *os << "Euler" << ::testing::PrintToString(c.euler) << " * " << ::testing::PrintToString(c.input);
}

class QuaternionEulerOrder : public ::testing::TestWithParam<RotatedVectorCase> {};
// Each case gives a different answer if the three turns are applied in another order.
TEST_P(QuaternionEulerOrder, AppliesZThenXThenY) {
    const RotatedVectorCase c = GetParam();
    EXPECT_VEC_NEAR(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f);
}
// The rows with one angle fix the sign of each turn: 90 about y takes forward to right, 90 about x
// takes forward down, 90 about z takes right up. The rows with two angles fix the order.
INSTANTIATE_TEST_SUITE_P(
    Table, QuaternionEulerOrder,
    ::testing::Values(RotatedVectorCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                      RotatedVectorCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                      RotatedVectorCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                      // Z before X: right -> up -> forward (X first would leave up).
                      RotatedVectorCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
                      // X before Y: up -> forward -> right (Y first would give forward).
                      RotatedVectorCase{{90, 90, 0}, Vector3::up(), Vector3::right()},
                      // Z before Y: right -> up -> up (Y first would give back).
                      RotatedVectorCase{{0, 90, 90}, Vector3::right(), Vector3::up()},
                      RotatedVectorCase{{0, -90, 0}, Vector3::forward(), Vector3::left()}));

// Euler turns are the three axis turns composed, to the bit: the zero angles that skip their
// sine and cosine included, and a -0 (which has to go the long way to keep its sign).
TEST(QuaternionEuler, IsTheComposedAxisTurnsToTheBit) {
    // 725.25 is more than two full turns. 1e-30 is nearly zero but not zero, so its tiny sine has
    // to survive in the result instead of being skipped.
    const Vector3 table[] = {{0, 0, 0},       {0, 0, 37.5f},  {0, 0, -0.0f},      {-0.0f, -0.0f, -0.0f},
                             {0, 200.0f, 0},  {-91.0f, 0, 0}, {0, -0.0f, 725.25f}, {12.0f, -45.0f, 170.0f},
                             {360.0f, 0, -0.0f}, {1e-30f, 0, 0}};
    for (const Vector3& e : table) {
        SCOPED_TRACE(::testing::PrintToString(e));
        // The rightmost factor acts first, so this product turns about z, then x, then y.
        const Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        const Quaternion actual = Quaternion::Euler(e);
        // Comparing bytes tells 0 from -0, which == on floats treats as equal.
        EXPECT_EQ(0, std::memcmp(&actual, &expected, sizeof(Quaternion)))
            << actual.x << " " << actual.y << " " << actual.z << " " << actual.w;
    }
}

class QuaternionEulerRoundTrip : public ::testing::TestWithParam<Vector3> {};
// The rotations are compared and not the angles, because different angles can describe one
// rotation: (91, 45, 10) is the same turn as (89, 225, 190). Each angle must still come back in
// the range from 0 up to but not including 360.
TEST_P(QuaternionEulerRoundTrip, EulerAnglesRebuildTheSameRotation) {
    const Quaternion q = Quaternion::Euler(GetParam());
    const Vector3 angles = q.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(angles[axis], 0.0f);
        EXPECT_LT(angles[axis], 360.0f);
    }
    EXPECT_ROT_NEAR(Quaternion::Euler(angles), q, 0.01f);
}
// At x = 90 only y - z matters, so (90, 30, 40) is the same turn as (90, 350, 0). At x = -90 it is
// y + z, so (-90, 30, 40) equals (-90, 70, 0).
INSTANTIATE_TEST_SUITE_P(Table, QuaternionEulerRoundTrip,
                         ::testing::Values(Vector3(0, 0, 0), Vector3(10, 20, 30), Vector3(-10, -20, -30),
                                           Vector3(89, 45, 10), Vector3(91, 45, 10), Vector3(180, 0, 0),
                                           Vector3(45, 180, 270), Vector3(359.9f, 0.1f, 0),
                                           // Gimbal lock: Y and Z collapse onto one axis.
                                           Vector3(90, 30, 40), Vector3(-90, 30, 40), Vector3(270, 10, 0)));

// Here the angles themselves can be compared, since x stays well inside -90 to 90. Negative and
// large ones come back wrapped: -20 as 340, and 450 as 90.
TEST(QuaternionEulerAngles, RecoversOrdinaryAnglesExactly) {
    EXPECT_VEC_NEAR(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f);
    EXPECT_VEC_NEAR(Quaternion::Euler(-10, -20, -30).eulerAngles(), Vector3(350, 340, 330), 1e-3f);
    EXPECT_VEC_NEAR(Quaternion::Euler(0, 450, 0).eulerAngles(), Vector3(0, 90, 0), 1e-3f);
    EXPECT_EQ(Quaternion::identity().eulerAngles(), Vector3::zero());
}

// forward may have any length, and up is only a hint that settles the roll about forward.
struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedEuler;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << "forward " << ::testing::PrintToString(c.forward) << " up " << ::testing::PrintToString(c.up);
}

class QuaternionLookRotation : public ::testing::TestWithParam<LookCase> {};
// The Euler comparison covers facing and roll together. The second check looks at facing alone,
// against the normalized direction because some rows are not of unit length.
TEST_P(QuaternionLookRotation, MatchesKnownEulerAngles) {
    const LookCase c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_ROT_NEAR(q, Quaternion::Euler(c.expectedEuler), 1e-3f);
    EXPECT_VEC_NEAR(q * Vector3::forward(), c.forward.normalized(), 1e-5f);
}
// The row that looks forward with right as its up shows the roll: 270 about z is what carries up
// onto right. In the last row, equal parts down and forward give a pitch of 45.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionLookRotation,
                         ::testing::Values(LookCase{Vector3::right(), Vector3::up(), {0, 90, 0}},
                                           LookCase{Vector3::back(), Vector3::up(), {0, 180, 0}},
                                           LookCase{Vector3(-2, 0, 0), Vector3::up(), {0, 270, 0}},
                                           LookCase{Vector3(0, 1, 0), Vector3::back(), {270, 0, 0}},
                                           LookCase{Vector3(0, -1, 0), Vector3::forward(), {90, 0, 0}},
                                           LookCase{Vector3::forward(), Vector3::right(), {0, 0, 270}},
                                           LookCase{Vector3(0, -1, 1), Vector3::up(), {45, 0, 0}}));

// The hint is deliberately not at a right angle to forward. Up has to be perpendicular to forward,
// lie in the plane of forward and hint, and point to the hint's side; together these leave exactly
// one direction.
TEST(QuaternionLookRotationBasis, UpStaysAsCloseAsPossibleToTheHint) {
    const Vector3 forward(1, -2, 3), hint(0.2f, 1, 0.1f);
    const Quaternion q = Quaternion::LookRotation(forward, hint);
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(up, forward.normalized()), 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(forward, hint).normalized()), 0.0f, 1e-5f) << "up leaves the plane";
    EXPECT_GT(Vector3::Dot(up, hint), 0.0f);
    EXPECT_NEAR((q * Vector3::right()).magnitude(), 1.0f, 1e-5f);
}

// A zero direction gives exactly the identity. When up is parallel to forward the two span no
// plane, so the roll is open and only the facing is checked.
TEST(QuaternionLookRotationBasis, DegenerateInputs) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // Up parallel to forward: still faces forward.
    for (const Vector3 forward : {Vector3::up(), Vector3::down(), Vector3(0, 5, 0)})
        EXPECT_VEC_NEAR(Quaternion::LookRotation(forward, Vector3::up()) * Vector3::forward(), forward.normalized(),
                        1e-5f);
}

// Each of the four ways the basis is read (the trace, or the largest diagonal term on x, y or z)
// recovers the turn, with every axis stretched by a different length.
TEST(QuaternionFromAxes, RecoversTheTurnOfAScaledBasisOnEveryBranch) {
    const Vector3 scale(2.0f, 0.5f, 3.0f);
    // The trace of a rotation is 1 + 2 cos(angle), which is positive for the first turn. A half
    // turn gives -1, and its largest diagonal term is the one of its own axis. The 170 degree turn
    // also has a negative trace and leans most on z, through the -3.
    for (const Quaternion turn : {Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(180, Vector3::right()),
                                  Quaternion::AngleAxis(180, Vector3::up()), Quaternion::AngleAxis(180, Vector3::forward()),
                                  Quaternion::AngleAxis(170, Vector3(1, 2, -3))}) {
        const Quaternion q = Quaternion::FromAxes(turn * Vector3::right() * scale.x, turn * Vector3::up() * scale.y,
                                                  turn * Vector3::forward() * scale.z);
        EXPECT_TRUE(Quaternion::Approximately(q, turn, 0.01f)) << ::testing::PrintToString(turn);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    }
    // A column of length zero reads as zeros: what is left is still a unit quaternion.
    const Quaternion flat = Quaternion::FromAxes(Vector3::zero(), Vector3::up(), Vector3::forward());
    // With the x column zero the diagonal is 0, 1, 1. The usual trace formula then gives w =
    // sqrt(0.75) with x, y and z zero, which has unit length only after normalizing.
    EXPECT_NEAR(Quaternion::Dot(flat, flat), 1.0f, 1e-6f);
}

// Asked along a sequence of directions, the kept rotation is each time LookRotation's to the bit,
// a direction of zeros of the other sign and another up among them.
TEST(KeptLookRotation, AnswersLookRotationForEachDirectionInTurn) {
    struct Ask {
        Vector3 forward, up;
    };
    // The order of the rows matters. A repeated question may be answered from what is kept; then
    // only the sign of a zero changes, then only up, then the direction becomes zero, and at the
    // end the first question returns after others have been asked.
    const Ask asks[] = {{{0.0f, 0.0f, 1.0f}, Vector3::up()},  {{0.0f, 0.0f, 1.0f}, Vector3::up()},
                        {{-0.0f, 0.0f, 1.0f}, Vector3::up()}, {{1.0f, -2.0f, 3.0f}, Vector3::up()},
                        {{1.0f, -2.0f, 3.0f}, Vector3::right()}, {{1.0f, -2.0f, 3.0f}, Vector3::right()},
                        {Vector3::zero(), Vector3::up()},      {{0.0f, 0.0f, 1.0f}, Vector3::up()}};
    // One object answers the whole sequence, so an answer wrongly carried over from the row before
    // would show. A fresh object per row could not reveal that.
    KeptLookRotation kept;
    for (const Ask& ask : asks) {
        const Quaternion expected = Quaternion::LookRotation(ask.forward, ask.up);
        const Quaternion answered = kept.Along(ask.forward, ask.up);
        // Bytes are compared because a kept answer for 0 must not be passed off as the one for -0
        // where their bits differ.
        EXPECT_EQ(std::memcmp(&answered, &expected, sizeof expected), 0)
            << ::testing::PrintToString(ask.forward) << " up " << ::testing::PrintToString(ask.up);
    }
}

class QuaternionFromToOpposite : public ::testing::TestWithParam<Vector3> {};
// A vector and its opposite have a zero cross product, so they name no axis, and any axis
// perpendicular to them will do. The test therefore checks the landing point, the 180 degrees and
// the unit length, but not the axis. The row (-3, 0.001, 0) lies almost on x, where crossing with
// x to find an axis would leave next to nothing.
TEST_P(QuaternionFromToOpposite, IsAHalfTurnOntoTheTarget) {
    const Vector3 from = GetParam();
    const Quaternion q = Quaternion::FromToRotation(from, -from);
    EXPECT_VEC_NEAR(q * from, -from, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 180.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Table, QuaternionFromToOpposite,
                         ::testing::Values(Vector3::forward(), Vector3::right(), Vector3::up(), Vector3(1, 1, 1),
                                           Vector3(-3, 0.001f, 0), Vector3(0, 0, -7)));

TEST(QuaternionFromTo, ShortestArcAndDegenerateInputs) {
    EXPECT_ROT_NEAR(Quaternion::FromToRotation(Vector3::forward(), Vector3::right()),
                    Quaternion::AngleAxis(90, Vector3::up()), 1e-4f);
    const Vector3 from(1, 2, 3), to(-2, 0.5f, 1);
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_VEC_NEAR(q * from.normalized(), to.normalized(), 1e-5f);
    // Landing on the target does not prove the shortest arc, since longer turns land there too.
    // The angle of the turn has to equal the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-2f);
    // Only direction counts: the same vector at three times the length needs no turn.
    EXPECT_ROT_NEAR(Quaternion::FromToRotation(from, from * 3.0f), Quaternion::identity(), 1e-3f);
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), to), Quaternion::identity());
}

TEST(QuaternionAlgebra, InverseUndoesAndProductComposesRightToLeft) {
    const Quaternion a = Quaternion::Euler(30, 60, -20), b = Quaternion::AngleAxis(75, Vector3(1, 1, 0));
    const Vector3 p(1, 2, 3);
    EXPECT_VEC_NEAR(Quaternion::Inverse(a) * (a * p), p, 1e-5f);
    EXPECT_ROT_NEAR(a * Quaternion::Inverse(a), Quaternion::identity(), 1e-3f);
    // The product a * b applied to a point turns it by b first and then by a.
    EXPECT_VEC_NEAR((a * b) * p, a * (b * p), 1e-5f);
    EXPECT_EQ(Quaternion(), Quaternion::identity());
    // The dot product of q and -q is about -1, so Angle has to ignore its sign. Otherwise it would
    // report a full turn instead of 0.
    EXPECT_EQ(Quaternion::Angle(a, Quaternion(-a.x, -a.y, -a.z, -a.w)), 0.0f) << "q and -q are the same rotation";
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 70, 0)), 70.0f, 1e-3f);
    // Without an axis or a length there is no rotation to build, so both of these fall back to the
    // identity instead of dividing by zero.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity());
}

TEST(QuaternionInterpolation, SlerpLerpAndRotateTowards) {
    const Quaternion start = Quaternion::identity(), end = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_ROT_NEAR(Quaternion::Slerp(start, end, 0.5f), Quaternion::AngleAxis(45, Vector3::up()), 1e-3f);
    // Slerp limits the fraction to the end, so 3 acts as 1. The unclamped form goes on past it: 2
    // * 90 = 180 degrees.
    EXPECT_ROT_NEAR(Quaternion::Slerp(start, end, 3.0f), end, 1e-3f);
    EXPECT_ROT_NEAR(Quaternion::SlerpUnclamped(start, end, 2.0f), Quaternion::AngleAxis(180, Vector3::up()), 1e-2f);
    // The same rotation as end, with all four signs flipped. Blending towards it without flipping
    // back would go the long way round and give -135 degrees at the half, not 45.
    const Quaternion negatedEnd(-end.x, -end.y, -end.z, -end.w);
    EXPECT_ROT_NEAR(Quaternion::Slerp(start, negatedEnd, 0.5f), Quaternion::AngleAxis(45, Vector3::up()), 1e-3f)
        << "takes the short way";
    EXPECT_ROT_NEAR(Quaternion::Lerp(start, negatedEnd, 0.5f), Quaternion::AngleAxis(45, Vector3::up()), 1e-3f);
    // For a turn of 0.01 degrees the cosine between the two quaternions rounds to 1 in a float, so
    // the sine that Slerp's formula divides by would be 0. The halfway turn must still come out
    // right.
    EXPECT_ROT_NEAR(Quaternion::Slerp(start, Quaternion::AngleAxis(0.01f, Vector3::right()), 0.5f),
                    Quaternion::AngleAxis(0.005f, Vector3::right()), 1e-3f);

    EXPECT_ROT_NEAR(Quaternion::RotateTowards(start, end, 30.0f), Quaternion::AngleAxis(30, Vector3::up()), 1e-3f);
    // The step of 120 is more than the 90 that remain, so the result is end itself, with no
    // overshoot and no rounding.
    EXPECT_EQ(Quaternion::RotateTowards(start, end, 120.0f), end);
}

// The angle is in degrees and the axis may have any length; the round trip returns it normalized.
struct AngleAxisCase {
    float angle;
    Vector3 axis;
};

void PrintTo(const AngleAxisCase& c, std::ostream* os) {
    *os << c.angle << " about " << ::testing::PrintToString(c.axis);
}

class QuaternionAngleAxis : public ::testing::TestWithParam<AngleAxisCase> {};
// An angle about an axis is the same turn as the negated angle about the opposite axis, so the
// cases keep to angles between 0 and 360, where the pair that went in is expected back.
TEST_P(QuaternionAngleAxis, ToAngleAxisRoundTrips) {
    const AngleAxisCase c = GetParam();
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-2f);
    EXPECT_VEC_NEAR(axis, c.axis.normalized(), 1e-4f);
}
// 300 about right must not come back as 60 about left. In the 1 degree row the axis has to be
// recovered from a vector part only about 0.0087 long, the sine of half a degree.
INSTANTIATE_TEST_SUITE_P(Table, QuaternionAngleAxis,
                         ::testing::Values(AngleAxisCase{90, Vector3::up()}, AngleAxisCase{45, Vector3(1, 2, 3)},
                                           AngleAxisCase{180, Vector3::forward()}, AngleAxisCase{300, Vector3::right()},
                                           AngleAxisCase{1, Vector3(0, -1, 1)}));

TEST(QuaternionAngleAxisIdentity, ReportsZeroAboutX) {
    // Starts at a value the call must overwrite, so a result left untouched would fail.
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // The identity has no axis of its own; x is the fixed answer, so callers still receive a unit
    // vector.
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_VEC_NEAR(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right(), 1e-6f)
        << "positive angles turn clockwise looking along the axis";
}

}  // namespace
}  // namespace engine
