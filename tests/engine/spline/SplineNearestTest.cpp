// The nearest point of the curve to a position, checked against a brute-force search.
#include <functional>
#include <vector>

#include "SplineFixture.h"
#include "SplineSamples.h"
#include "engine/core/Random.h"

namespace engine::splinetest {
namespace {

struct TrackCase {
    const char* name;
    // A function rather than a list, so the points are made when the test runs and not while the
    // cases are being registered.
    std::function<std::vector<Vector3>()> points;
    float reach;  ///< How far from the curve the query points may lie.
};

class SplineNearestTest : public SplineTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(SplineNearestTest, AgreesWithADenseSearch) {
    const Spline& spline = MakeSpline(GetParam().points());
    for (int i = 0; i < 150; ++i) {
        const Vector3 query = RandomPointNear(spline, GetParam().reach);
        const float found = spline.NearestProgression(query);
        const float reference = DenseNearestProgression(spline, query, 400);
        const float foundDistance = Vector3::Distance(spline.GetPosition(found), query);
        const float referenceDistance = Vector3::Distance(spline.GetPosition(reference), query);
        // Never farther than the dense answer (beyond its sampling error), and the same place.
        EXPECT_LE(foundDistance, referenceDistance + 1e-4f) << "query " << i;
        // Equal distance alone would also accept a different stretch of the curve, so the two
        // places are compared as well.
        EXPECT_LT(Vector3::Distance(spline.GetPosition(found), spline.GetPosition(reference)), 0.1f) << "query " << i;
    }
}

// A query about equally near to two stretches could rightly get either, and the place check would
// then fail. A track's reach must therefore stay small against the gaps between its stretches.
INSTANTIATE_TEST_SUITE_P(Tracks, SplineNearestTest,
                         ::testing::Values(TrackCase{"Winding", [] { return WindingTrackPoints(40, 10.0f); }, 4.0f},
                                           TrackCase{"Hairpins", [] { return HairpinTrackPoints(12, 10.0f); }, 1.0f}),
                         [](const ::testing::TestParamInfo<TrackCase>& tested) { return std::string(tested.param.name); });

TEST_F(SplineTest, PointsOnTheCurveAreTheirOwnNearest) {
    const Spline& spline = MakeSpline(WindingTrackPoints(20, 10.0f));
    // This works only where the curve passes a place once; at a crossing another progression would
    // be just as right.
    for (float progression : {0.0f, 0.013f, 0.25f, 0.5f, 0.6666f, 0.9f, 1.0f})
        EXPECT_NEAR(spline.NearestProgression(spline.GetPosition(progression)), progression, 1e-4f) << progression;
}

TEST_F(SplineTest, PointsBeyondTheEndsAreNearestToTheEnds) {
    const Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {5.0f, 0.0f, 20.0f}});
    EXPECT_EQ(spline.NearestProgression({0.0f, 0.0f, -30.0f}), 0.0f);
    // From the last point (5, 0, 20) the query lies at (25, 0, 50), five times the last chord (5,
    // 0, 10), so straight on past the end. The answer must be exactly 1.
    EXPECT_EQ(spline.NearestProgression({30.0f, 0.0f, 70.0f}), 1.0f);
}

TEST_F(SplineTest, NearestFollowsPointsAppendedAfterEarlierQueries) {
    Spline& spline = MakeSpline({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}});
    const Vector3 query{0.0f, 0.0f, 18.0f};
    // The query lies 8 beyond the end at z = 10, so the end is nearest. Asking now also makes the
    // spline set up whatever it keeps for searching before the curve grows.
    ASSERT_EQ(spline.NearestProgression(query), 1.0f);
    spline.AppendControlPoints({{0.0f, 0.0f, 20.0f}});
    // The curve now reaches z = 20 and passes through the query. An answer still based on the old
    // points would miss it: progression 1 is now 2 away.
    ExpectNear(spline.GetPosition(spline.NearestProgression(query)), query, 1e-3f);
}

}  // namespace
}  // namespace engine::splinetest
