// Shape of the curve: where it passes, which way it heads, and how handles shape it.
#include <cmath>
#include <limits>

#include "SplineFixture.h"
#include "SplineSamples.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine::splinetest {
namespace {

// A 3-4-5 triangle: the chord is 5 long, and its direction is (3, 0, 4) / 5 = (0.6, 0, 0.8)
// everywhere.
TEST_F(SplineTest, StraightSegmentHasItsChordLengthAndUniformDirection) {
    const Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 4.0f}});
    EXPECT_NEAR(spline.Length(), 5.0f, 1e-5f);
    for (float progression : {0.0f, 0.3f, 1.0f}) ExpectNear(spline.GetTangent(progression), {0.6f, 0.0f, 0.8f}, 1e-5f);
    ExpectNear(spline.GetPosition(0.5f), {1.5f, 0.0f, 2.0f}, 1e-5f);
}

TEST_F(SplineTest, CurvePassesThroughEveryControlPointAtItsShareOfProgression) {
    const std::vector<Vector3> points = WindingTrackPoints(6, 10.0f);
    const Spline& spline = MakeSpline(points);
    // Six points make five segments with equal shares of progression, however long each is: point
    // 2 lies at 2 / 5 = 0.4.
    for (std::size_t i = 0; i < points.size(); ++i)
        ExpectNear(spline.GetPosition(static_cast<float>(i) / 5.0f), points[i], 1e-4f);
}

TEST_F(SplineTest, AutomaticHandlesFollowTheNeighboursAndScaleWithHandleDistance) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}});
    // The middle point heads from its previous neighbour towards its next one.
    ExpectNear(spline.GetTangent(0.5f), Vector3(1.0f, 0.0f, 1.0f).normalized(), 1e-5f);
    // An end point aims at its only neighbour.
    ExpectNear(spline.GetTangent(0.0f), {1.0f, 0.0f, 0.0f}, 1e-5f);

    // Longer automatic handles round the corner more widely, so the curve gets longer.
    const float length = spline.Length();
    // The length was already measured once, so this also shows that a handle change makes the
    // spline measure again.
    spline.GetControlPoint(1).SetAutoHandleDistance(0.6f);
    EXPECT_GT(spline.Length(), length + 0.1f);
}

TEST_F(SplineTest, ManualHandlesInThePointFrameSetTheEndDirections) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}});
    SplineControlPointRef start = spline.GetControlPoint(0), end = spline.GetControlPoint(1);
    start.SetAutoHandles(false);
    // Handles are offsets in the point's own frame. This point is not rotated, so the curve leaves
    // along world +z.
    start.SetOutHandle({0.0f, 0.0f, 4.0f});
    end.SetAutoHandles(false);
    // Turned a quarter to the right, the point's own forward is world +x: the curve arrives along +x.
    end.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // The in handle lies behind the point. The rotation turns (0, 0, -4) into (-4, 0, 0), which
    // puts the handle at (6, 0, 10), and the curve goes from there towards (10, 0, 10).
    end.SetInHandle({0.0f, 0.0f, -4.0f});

    ExpectNear(spline.GetTangent(0.0f), {0.0f, 0.0f, 1.0f}, 1e-5f);
    ExpectNear(spline.GetTangent(1.0f), {1.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(spline.GetPosition(1.0f), {10.0f, 0.0f, 10.0f}, 1e-4f);
}

TEST_F(SplineTest, ZeroLengthHandlesStillGiveTheDirectionOfTravel) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 10.0f}});
    // With zero handles the derivative vanishes at the segment ends, so the direction there has to
    // come from something other than the speed.
    for (std::size_t i = 0; i < 3; ++i) spline.GetControlPoint(i).SetAutoHandles(false);
    // Every handle is zero: each segment is a straight line with zero speed at both ends.
    ExpectNear(spline.GetTangent(0.0f), {0.0f, 0.0f, 1.0f}, 1e-5f);
    // Just short of the middle point at 0.5, so still on the first segment: the speed is almost
    // zero, but the direction must not yet turn to +x.
    ExpectNear(spline.GetTangent(0.499f), {0.0f, 0.0f, 1.0f}, 1e-4f);
    ExpectNear(spline.GetTangent(1.0f), {1.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(SplineTest, TangentsAreUnitAndPointAlongTheCurve) {
    const Spline& spline = MakeSpline(WindingTrackPoints(12, 10.0f));
    constexpr float kStep = 1e-3f;
    for (int i = 0; i < 200; ++i) {
        // Runs from 0.002 to 0.997, so that a step of 0.001 to either side stays between 0 and 1
        // and is not cut off at an end.
        const float progression = 0.002f + 0.995f * static_cast<float>(i) / 199.0f;
        const Vector3 tangent = spline.GetTangent(progression);
        EXPECT_NEAR(tangent.magnitude(), 1.0f, 1e-5f) << "at " << progression;
        // The direction between two close points on either side stands in for the true tangent. A
        // dot product above 0.999 allows about 2.5 degrees between them and rules out a tangent
        // pointing backwards.
        const Vector3 ahead = (spline.GetPosition(progression + kStep) - spline.GetPosition(progression - kStep)).normalized();
        EXPECT_GT(Vector3::Dot(tangent, ahead), 0.999f) << "at " << progression;
    }
}

struct OutOfRangeCase {
    const char* name;
    float progression;
    // Index of the end point expected. The test takes 0 as the start and any other value as the
    // end, so with its three points only 0 and 2 fit.
    std::size_t expectedPoint;
};

class SplineOutOfRangeTest : public SplineTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(SplineOutOfRangeTest, ProgressionsBeyondTheEndsGiveTheNearerEndPoint) {
    const std::vector<Vector3> points{{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 5.0f}, {5.0f, 2.0f, 12.0f}};
    const Spline& spline = MakeSpline(points);
    Vector3 position, tangent;
    spline.GetPositionAndTangent(GetParam().progression, position, tangent);
    const float endProgression = GetParam().expectedPoint == 0 ? 0.0f : 1.0f;
    ExpectNear(position, points[GetParam().expectedPoint], 1e-5f);
    // Beyond an end the tangent must be the one at that end, not zero or carried on further.
    ExpectNear(tangent, spline.GetTangent(endProgression), 1e-6f);
}

// NaN compares false with everything, so it can slip through a plain range check; it has to give
// the start. The case names become part of the test names, so each must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Ends, SplineOutOfRangeTest,
                         ::testing::Values(OutOfRangeCase{"Negative", -0.5f, 0},
                                           OutOfRangeCase{"PastOne", 1.75f, 2},
                                           OutOfRangeCase{"NegativeInfinity", -std::numeric_limits<float>::infinity(), 0},
                                           OutOfRangeCase{"Infinity", std::numeric_limits<float>::infinity(), 2},
                                           OutOfRangeCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0}),
                         [](const ::testing::TestParamInfo<OutOfRangeCase>& tested) { return tested.param.name; });

TEST_F(SplineTest, SplinesWithoutSegmentsAnswerTheirOnlyPlace) {
    // Without points there is no place or direction to report, so the answers are fixed: the
    // origin, forward, and 0 for length and progression.
    const Spline& empty = MakeSpline({});
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.NearestProgression({4.0f, 0.0f, 1.0f}), 0.0f);
    ExpectNear(empty.GetPosition(0.5f), Vector3::zero(), 0.0f);
    ExpectNear(empty.GetTangent(0.5f), Vector3::forward(), 0.0f);

    // One point has a place but no length, so a distance cannot be divided by it: any progression
    // gives the point, and the distance 3 gives progression 0.
    const Spline& single = MakeSpline({{2.0f, 1.0f, 3.0f}});
    EXPECT_EQ(single.Length(), 0.0f);
    EXPECT_EQ(single.DistanceToProgression(3.0f), 0.0f);
    ExpectNear(single.GetPosition(1.0f), {2.0f, 1.0f, 3.0f}, 0.0f);
}

TEST_F(SplineTest, WorldQueriesGoThroughTheSplineTransform) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    spline.transform().SetPosition({5.0f, 1.0f, 0.0f});
    spline.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    spline.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Vector3 position, tangent;
    // The local middle (0, 0, 5) is scaled to (0, 0, 10), turned to (10, 0, 0) and moved to (15,
    // 1, 0). The tangent is only turned: it stays a unit vector in spite of the scale of 2.
    spline.GetWorldPositionAndTangent(0.5f, position, tangent);
    ExpectNear(position, {15.0f, 1.0f, 0.0f}, 1e-4f);
    ExpectNear(tangent, {1.0f, 0.0f, 0.0f}, 1e-5f);
}

}  // namespace
}  // namespace engine::splinetest
