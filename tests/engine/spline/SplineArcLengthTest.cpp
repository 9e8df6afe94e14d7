// Distances along the curve: its length, conversions from and to progression, and the tables
// staying right as points change.
#include "../routines/AllocationCounter.h"
#include "SplineFixture.h"
#include "SplineSamples.h"
#include "engine/math/Mathf.h"

namespace engine::splinetest {
namespace {

// Handles are offsets from their own point, so the end's in-handle points along +x, back towards
// the start's side. The expected length is 10 * PI / 2, about 15.708.
TEST_F(SplineTest, QuarterCircleHasTheArcLength) {
    // The usual cubic for a quarter circle of radius 10: handles 0.5523 of the radius along the tangents.
    Spline& spline = MakeSpline({{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    SplineControlPointRef start = spline.GetControlPoint(0), end = spline.GetControlPoint(1);
    start.SetAutoHandles(false);
    start.SetOutHandle({0.0f, 0.0f, 5.523f});
    end.SetAutoHandles(false);
    end.SetInHandle({5.523f, 0.0f, 0.0f});
    EXPECT_NEAR(spline.Length(), 10.0f * Mathf::PI / 2.0f, 0.01f);
}

// The line starts at the origin and runs along z, so the z reached must equal the distance asked
// for. The segments end at 2, 12 and 15, and the samples fall into all three.
TEST_F(SplineTest, DistanceWalksTheCurveAtEvenSpeedWhereverThePointsLie) {
    // Unevenly spaced points on one line: the curve parameter runs at different speeds per segment,
    // distance does not.
    const Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 12.0f}, {0.0f, 0.0f, 15.0f}});
    ASSERT_NEAR(spline.Length(), 15.0f, 1e-4f);
    for (float distance : {0.5f, 1.9f, 4.0f, 7.5f, 11.0f, 14.2f})
        EXPECT_NEAR(spline.GetPosition(spline.DistanceToProgression(distance)).z, distance, 0.01f) << distance;
}

// Converts there and back from both sides. The second tolerance is wider because it is in units of
// length, while progression runs from 0 to 1.
TEST_F(SplineTest, ProgressionAndDistanceRoundTrip) {
    const Spline& spline = MakeSpline(WindingTrackPoints(9, 10.0f));
    for (float progression : {0.0f, 0.01f, 0.125f, 0.37f, 0.5f, 0.81f, 0.999f, 1.0f})
        EXPECT_NEAR(spline.DistanceToProgression(spline.ProgressionToDistance(progression)), progression, 1e-5f);
    const float length = spline.Length();
    for (float share : {0.0f, 0.05f, 0.33f, 0.5f, 0.77f, 1.0f}) {
        const float distance = share * length;
        EXPECT_NEAR(spline.ProgressionToDistance(spline.DistanceToProgression(distance)), distance, 1e-3f);
    }
}

struct ClampCase {
    // Becomes part of the generated test's name, so it must be unique within its suite and hold
    // only characters googletest accepts there.
    const char* name;
    float value;
    bool clamp;
    float expected;  ///< For distance cases, in units of the test spline's segments.
};

// Joins the spline fixture with the case parameter. The segment lengths differ on purpose, so that
// a conversion treating progression as a plain share of the length fails.
class SplineClampTest : public SplineTest, public ::testing::WithParamInterface<ClampCase> {
protected:
    /// Two straight segments along z: 10 long, then 20.
    const Spline& Line() { return MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 30.0f}}); }
};

// Two separate suites over the same line, because the input is a progression in one and a distance
// in the other, and each needs its own values.
class ProgressionToDistanceTest : public SplineClampTest {};
class DistanceToProgressionTest : public SplineClampTest {};

// Without clamping, the speed of the nearest end segment carries on: -0.25 gives -0.25 * 20 = -5,
// and 1.5 gives 30 + 0.5 * 40 = 50.
TEST_P(ProgressionToDistanceTest, ClampsOrContinuesAlongTheEndSegments) {
    EXPECT_NEAR(Line().ProgressionToDistance(GetParam().value, GetParam().clamp), GetParam().expected, 1e-3f);
}

TEST_P(DistanceToProgressionTest, ClampsOrContinuesAlongTheEndSegments) {
    EXPECT_NEAR(Line().DistanceToProgression(GetParam().value, GetParam().clamp), GetParam().expected, 1e-5f);
}

const auto kCaseName = [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); };

// Each half of progression covers one segment: the first runs 20 units per unit of progression, the last 40.
INSTANTIATE_TEST_SUITE_P(Line, ProgressionToDistanceTest,
                         ::testing::Values(ClampCase{"Middle", 0.5f, true, 10.0f},
                                           ClampCase{"BelowClamped", -0.25f, true, 0.0f},
                                           ClampCase{"AboveClamped", 1.5f, true, 30.0f},
                                           ClampCase{"BelowUnclamped", -0.25f, false, -5.0f},
                                           ClampCase{"AboveUnclamped", 1.5f, false, 50.0f}),
                         kCaseName);

// The inverse of the cases above. Distance 20 lies 10 into the second segment of 20, so it maps to
// 0.5 + 0.5 * 0.5 = 0.75. Distance 50 is 20 beyond the end, and at 40 units per unit of
// progression that adds 0.5.
INSTANTIATE_TEST_SUITE_P(Line, DistanceToProgressionTest,
                         ::testing::Values(ClampCase{"Middle", 20.0f, true, 0.75f},
                                           ClampCase{"BelowClamped", -5.0f, true, 0.0f},
                                           ClampCase{"AboveClamped", 35.0f, true, 1.0f},
                                           ClampCase{"BelowUnclamped", -5.0f, false, -0.25f},
                                           ClampCase{"AboveUnclamped", 50.0f, false, 1.5f}),
                         kCaseName);

TEST_F(SplineTest, AppendedPointsCountAtOnceAndComeBackInOrder) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    // Asking for the length first makes sure that it has been computed for two points, so the
    // later checks show it following the append.
    ASSERT_NEAR(spline.Length(), 10.0f, 1e-4f);
    const Vector3 tangentBefore = spline.GetTangent(1.0f);

    const std::vector<SplineControlPointRef> added = spline.AppendControlPoints({{10.0f, 0.0f, 10.0f}, {20.0f, 0.0f, 10.0f}});
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].index(), 2u);
    EXPECT_EQ(added[1].index(), 3u);
    ExpectNear(added[1].position(), {20.0f, 0.0f, 10.0f}, 0.0f);
    EXPECT_EQ(spline.ControlPointCount(), 4u);
    // The straight lines between the four points already add up to 30, and a curve through them
    // cannot be shorter; 29 leaves some margin.
    EXPECT_GT(spline.Length(), 29.0f);
    // The former last point now has a neighbour after it: the segment before it bends towards it.
    EXPECT_GT(Vector3::Angle(tangentBefore, spline.GetTangent(1.0f / 3.0f)), 10.0f);
    // Progression 1 moves on to the new last point, while the former one now sits at 1/3, the end
    // of the first of three segments.
    EXPECT_NEAR(spline.GetPosition(1.0f).x, 20.0f, 1e-5f);
}

TEST_F(SplineTest, EditingAPointThroughItsReferenceRebuildsTheTables) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 20.0f}});
    ASSERT_NEAR(spline.Length(), 20.0f, 1e-4f);
    // The edit goes through a temporary reference, not through the spline itself, and still has to
    // make the measured length out of date.
    spline.GetControlPoint(2).SetPosition({0.0f, 0.0f, 40.0f});
    EXPECT_NEAR(spline.Length(), 40.0f, 1e-3f);
    spline.GetControlPoint(0).SetPosition({0.0f, 0.0f, -10.0f});
    EXPECT_NEAR(spline.Length(), 50.0f, 1e-3f);
    // The curve now starts at z = -10, so 25 along it is z = 15.
    EXPECT_NEAR(spline.GetPosition(spline.DistanceToProgression(25.0f)).z, 15.0f, 0.01f);
}

TEST_F(SplineTest, ReplacingEveryPointStartsTheTablesAfresh) {
    Spline& spline = MakeSpline(WindingTrackPoints(10, 10.0f));
    ASSERT_GT(spline.Length(), 80.0f);
    // Only the second position is set; the first keeps its default, and the length of 4 expected
    // below puts it at the origin.
    std::vector<SplineControlPoint> points(2);
    points[1].position = {0.0f, 4.0f, 0.0f};
    spline.SetControlPoints(points);
    EXPECT_NEAR(spline.Length(), 4.0f, 1e-4f);
    // The nearest place to (1, 3, 0) on a line up the y axis is (0, 3, 0). Search data left from
    // the ten earlier points would lead elsewhere.
    ExpectNear(spline.GetPosition(spline.NearestProgression({1.0f, 3.0f, 0.0f})), {0.0f, 3.0f, 0.0f}, 1e-4f);
}

TEST_F(SplineTest, ReservedRoomAndAPreparedMeasureLeaveGrowingAndMeasuringWithoutAllocating) {
    // One spline grown and measured as it comes, the other prepared: room reserved for what it will
    // hold and its first points measured ahead, as a tree built switched off is.
    const std::vector<Vector3> points = WindingTrackPoints(12, 10.0f);
    const std::vector<Vector3> first(points.begin(), points.begin() + 5);
    Spline& plain = MakeSpline(first);
    Spline& prepared = MakeSpline(first);
    prepared.Reserve(points.size());
    prepared.PrepareWake();
    const std::size_t before = engine::testing::AllocationCount();
    const float firstLength = prepared.Length();
    for (std::size_t i = first.size(); i < points.size(); ++i) prepared.AppendControlPoint(points[i]);
    const float length = prepared.Length();
    const Vector3 middle = prepared.GetPosition(prepared.DistanceToProgression(length / 2.0f));
    const std::size_t allocations = engine::testing::AllocationCount() - before;
    if (engine::testing::AllocationCountingActive()) {
        EXPECT_EQ(allocations, 0u);
    }

    EXPECT_EQ(firstLength, plain.Length());
    plain.AppendControlPoints(std::vector<Vector3>(points.begin() + 5, points.end()));
    EXPECT_EQ(length, plain.Length()) << "the same tables, bit for bit";
    EXPECT_EQ(middle, plain.GetPosition(plain.DistanceToProgression(length / 2.0f)));
}

}  // namespace
}  // namespace engine::splinetest
