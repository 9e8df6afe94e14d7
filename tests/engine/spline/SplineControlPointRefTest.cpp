// Live control points: reading and writing through the spline, and references that no longer
// name a point.
#include "SplineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace engine::splinetest {
namespace {

// Each setter goes through the reference while the checks read from both sides: the spline's own
// list and the reference. A reference that edited a private copy of the point would fail here.
TEST_F(SplineTest, NewPointsHaveAutomaticHandlesAndReadBackWhatIsWritten) {
    Spline& spline = MakeSpline({{1.0f, 2.0f, 3.0f}});
    SplineControlPointRef point = spline.GetControlPoint(0);
    ASSERT_TRUE(point.valid());
    EXPECT_TRUE(point.autoHandles());
    EXPECT_FLOAT_EQ(point.autoHandleDistance(), 0.33f);

    point.SetAutoHandles(false);
    point.SetAutoHandleDistance(0.5f);
    point.SetInHandle({0.0f, 0.0f, -2.0f});
    point.SetOutHandle({0.0f, 1.0f, 2.0f});
    // A copy, so it has to be taken after the last setter; later writes would not show in it.
    const SplineControlPoint stored = spline.ControlPoints()[0];
    EXPECT_FALSE(stored.autoHandles);
    EXPECT_FLOAT_EQ(stored.autoHandleDistance, 0.5f);
    ExpectNear(stored.inHandle, {0.0f, 0.0f, -2.0f}, 0.0f);
    ExpectNear(point.outHandle(), {0.0f, 1.0f, 2.0f}, 0.0f);
}

TEST_F(SplineTest, HandlesConvertBetweenThePointFrameAndTheWorld) {
    Spline& spline = MakeSpline({{1.0f, 0.0f, 0.0f}});
    spline.transform().SetPosition({0.0f, 5.0f, 0.0f});
    spline.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    SplineControlPointRef point = spline.GetControlPoint(0);
    point.SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));

    // Local x = 1 is doubled by the scale and then moved by the spline's position, giving (2, 5,
    // 0). The point's own rotation has no part in this.
    ExpectNear(point.worldPosition(), {2.0f, 5.0f, 0.0f}, 1e-5f);
    // Forward in the point's frame is +x in the spline's, doubled by the spline's scale.
    const Vector3 world = point.HandleToWorld({0.0f, 0.0f, 1.5f});
    // A handle is an offset: 1.5 * 2 = 3 along x, without the spline's y = 5 being added. The
    // inverse has to undo both the scale and the quarter turn.
    ExpectNear(world, {3.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(point.HandleFromWorld(world), {0.0f, 0.0f, 1.5f}, 1e-5f);
}

TEST_F(SplineTest, ReferencesToMissingPointsAreReportedAndHarmless) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    SplineControlPointRef missing = spline.GetControlPoint(5);
    EXPECT_FALSE(missing.valid());

    LogCapture log;
    missing.SetPosition({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(missing.data(), SplineControlPoint{});
    // The write and the read above each log once, hence two errors.
    EXPECT_EQ(log.Count(LogLevel::Error, "no control point at index 5 (it has 2)"), 2u);
    EXPECT_EQ(spline.ControlPointCount(), 2u);

    SplineControlPointRef last = spline.GetControlPoint(1);
    // From here on `spline` dangles, so only `last` may be used.
    Object::DestroyImmediate(&spline.sceneObject());
    EXPECT_FALSE(last.valid());
    log.Clear();
    EXPECT_EQ(last.HandleToWorld({0.0f, 0.0f, 1.0f}), Vector3::zero());
    EXPECT_TRUE(log.Contains("Spline control point 1: its spline no longer exists"));
}

}  // namespace
}  // namespace engine::splinetest
