// Measuring an object's place beside one spline and putting it back beside another.
#include <string>

#include "TrackTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "track/SplineObject.h"

namespace {

using engine::Vector3;
using Levels::LevelSceneDefaults::SplineObject;
using TrackTesting::ExpectNear;

/// A straight spline 20 long along +z and one 30 long along +x, both from the origin, and an object
/// whose local +x is to follow the spline.
class SplineObjectTest : public ::testing::Test {
protected:
    SplineObjectTest() {
        alongZ = MakeSpline({0.0f, 0.0f, 20.0f});
        alongX = MakeSpline({30.0f, 0.0f, 0.0f});
        object = engine::SceneObject::Create("Crate")->AddComponent<SplineObject>();
        object->splineForward = Vector3::right();
    }

    // Each call makes a new scene object whose curve runs from the origin to `end`, so the
    // spline's length is simply the length of `end`.
    static engine::Spline* MakeSpline(const Vector3& end) {
        engine::Spline* spline = engine::SceneObject::Create("Spline")->AddComponent<engine::Spline>();
        spline->AppendControlPoints({Vector3::zero(), end});
        return spline;
    }

    // Members are built before the constructor body runs, so the simulation already exists when
    // the splines and the object are created there.
    engine::Simulation sim;
    engine::Spline* alongZ = nullptr;
    engine::Spline* alongX = nullptr;
    SplineObject* object = nullptr;
};

struct PlacementCase {
    const char* name;
    Vector3 position;
    // Expected signed offset to the right of the spline along +z, where right is +x: x = 3 gives 3
    // and x = -3 gives -3.
    float right;
    Vector3 replaced;  ///< Where the object lands beside the spline along +x.
};

class SplineObjectPlacementTest : public SplineObjectTest, public ::testing::WithParamInterface<PlacementCase> {};

// The object stands beside z = 10 on a spline 20 long, so it measures progression 0.5 and distance
// 10. Replacing the spline carries over the distance, not the progression: on the spline 30 long
// it lands 10 along, about a third of the way.
TEST_P(SplineObjectPlacementTest, MeasuresThePlacementAndRebuildsItOnAnotherSpline) {
    object->transform().SetPosition(GetParam().position);
    object->RepositionateInitialize(alongZ);
    EXPECT_EQ(object->Spline(), alongZ);
    EXPECT_NEAR(object->SplineTF(), 0.5f, 1e-4f);
    EXPECT_NEAR(object->SplineDistance(), 10.0f, 1e-3f);
    EXPECT_NEAR(object->splineRight, GetParam().right, 1e-4f);
    EXPECT_NEAR(object->splineUp, 2.0f, 1e-4f);
    ExpectNear(object->transform().rotation() * object->splineForward, Vector3::forward(), 1e-5f);
    // The zero tolerance demands the exact position: initializing may turn the object onto the
    // spline's direction but must not move it.
    ExpectNear(object->transform().position(), GetParam().position, 0.0f);

    object->RepositionateReplace(alongX);
    EXPECT_EQ(object->Spline(), alongX);
    // The expected progression is asked of the new spline itself, so the test doesn't assume that
    // progression grows evenly with distance.
    EXPECT_FLOAT_EQ(object->SplineTF(), alongX->DistanceToProgression(10.0f));
    ExpectNear(object->transform().position(), GetParam().replaced, 1e-3f);
    ExpectNear(object->transform().rotation() * object->splineForward, Vector3::right(), 1e-5f);
}

// Along +x, the right-hand side is −z.
INSTANTIATE_TEST_SUITE_P(Sides, SplineObjectPlacementTest,
                         ::testing::Values(PlacementCase{"Right", {3.0f, 2.0f, 10.0f}, 3.0f, {10.0f, 2.0f, -3.0f}},
                                           PlacementCase{"Left", {-3.0f, 2.0f, 10.0f}, -3.0f, {10.0f, 2.0f, 3.0f}}),
                         [](const ::testing::TestParamInfo<PlacementCase>& tested) { return std::string(tested.param.name); });

// The measured distance of 20 exceeds the new spline's length of 12, so the progression stops at 1
// and the object lands on the last control point.
TEST_F(SplineObjectTest, DistanceBeyondTheOtherSplineLandsAtItsEnd) {
    object->transform().SetPosition({0.0f, 0.0f, 20.0f});
    object->RepositionateInitialize(alongZ);
    object->RepositionateReplace(MakeSpline({12.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(object->SplineTF(), 1.0f);
    ExpectNear(object->transform().position(), {12.0f, 0.0f, 0.0f}, 1e-3f);
}

// Each of the two calls logs its own error, hence the count of 2. The spline stays null and the
// position must match exactly.
TEST_F(SplineObjectTest, MissingSplineIsReportedAndChangesNothing) {
    object->transform().SetPosition({1.0f, 2.0f, 3.0f});
    engine::LogCapture log;
    object->RepositionateInitialize(nullptr);
    object->RepositionateReplace(nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "SplineObject \"Crate\": no spline given"), 2u);
    EXPECT_EQ(object->Spline(), nullptr);
    ExpectNear(object->transform().position(), {1.0f, 2.0f, 3.0f}, 0.0f);
}

}  // namespace
