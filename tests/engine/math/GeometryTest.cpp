/*
 * Checks the rectangle, box, ray and plane types against small cases whose answers can be worked
 * out by hand. Several tests change one object step by step, so each later expectation depends on
 * the calls before it. The box-versus-ray cases are table driven: a row of BoxRayCase feeds one
 * shared test body, and its PrintTo names the row when it fails. Scalars with simple values are
 * compared exactly, while results that involve a square root get a tolerance.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "MathTestSupport.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

TEST(RectGeometry, AccessorsAndMinMaxConstruction) {
    const Rect r = Rect::MinMaxRect(-1, 2, 3, 8);
    // MinMaxRect takes edges but the constructor takes position and size: width 3 - (-1) = 4,
    // height 8 - 2 = 6.
    EXPECT_EQ(r, Rect(-1, 2, 4, 6));
    EXPECT_EQ(r.xMax(), 3.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(1, 5));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(r.position(), Vector2(-1, 2));
    Rect moved = r;
    moved.SetCenter(Vector2::zero());
    // Moving the centre keeps the size, so the minimum lands half of 4 by 6 below zero, at (-2,
    // -3).
    EXPECT_EQ(moved, Rect(-2, -3, 4, 6));
    moved.SetMin(Vector2(-1, -1));
    EXPECT_EQ(moved, Rect::MinMaxRect(-1, -1, 2, 3)) << "SetMin keeps the maximum edges";
    EXPECT_EQ(r.NormalizedToPoint(Vector2(0.5f, 1.0f)), Vector2(1, 8));
    // The result is clamped: x is (0 + 1) / 4 = 0.25, while y would be (20 - 2) / 6 = 3 and is cut
    // to 1.
    EXPECT_EQ(r.PointToNormalized(Vector2(0, 20)), Vector2(0.25f, 1.0f));
}

TEST(RectGeometry, ContainsIncludesMinimumEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains(Vector2(0, 0)));
    EXPECT_TRUE(r.Contains(Vector2(9.99f, 4.99f)));
    EXPECT_FALSE(r.Contains(Vector2(10, 2)));
    EXPECT_FALSE(r.Contains(Vector2(5, 5)));
    EXPECT_FALSE(r.Contains(Vector2(-0.01f, 2)));
    // Neighbours tiling the plane never both claim the shared edge.
    const Rect right(10, 0, 10, 5);
    EXPECT_TRUE(right.Contains(Vector2(10, 2)));
}

TEST(RectGeometry, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "touching edges";
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(BoundsGeometry, SizeMinMaxContainsAndEncapsulate) {
    // The arguments are centre and full size, while extents holds half the size.
    Bounds b(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains(Vector3(2, 4, 6))) << "faces are inside";
    EXPECT_FALSE(b.Contains(Vector3(2, 4, 6.01f)));
    b.Encapsulate(Vector3(-2, 1, 1));
    EXPECT_EQ(b.min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // This box spans (-1, 9, -1) to (1, 11, 1), so only the upper y and lower z limits move.
    b.Encapsulate(Bounds(Vector3(0, 10, 0), Vector3(2, 2, 2)));
    EXPECT_EQ(b.max(), Vector3(2, 11, 6));
    EXPECT_EQ(b.min(), Vector3(-2, 0, -1));
    // The amount is added to the total size, so each face moves out by 1, not 2.
    b.Expand(2.0f);
    EXPECT_EQ(b.min(), Vector3(-3, -1, -2));
    EXPECT_EQ(b.ClosestPoint(Vector3(10, 5, -10)), Vector3(3, 5, -2));
    EXPECT_EQ(b.SqrDistance(Vector3(0, 0, 0)), 0.0f);
    // The box now ends at x = 3 and y and z are inside, so only 5 - 3 = 2 counts, squared.
    EXPECT_EQ(b.SqrDistance(Vector3(5, 5, 0)), 4.0f);
}

TEST(BoundsGeometry, IntersectsIncludesTouchingBoxes) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(1.5f, 0, 0), Vector3(1, 1, 1))));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    // The x faces touch, but y starts at 1.1, above the first box's top at 1. A gap on one axis is
    // enough to separate them.
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2, 2.1f, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2))));
}

struct BoxRayCase {
    Vector3 origin;
    Vector3 direction;
    bool hits;
    // Compared only when hits is true; rows that miss carry 0 as filler.
    float distance;
};

void PrintTo(const BoxRayCase& c, std::ostream* os) {
    *os << "from " << ::testing::PrintToString(c.origin) << " along " << ::testing::PrintToString(c.direction);
}

class BoundsIntersectRay : public ::testing::TestWithParam<BoxRayCase> {};
TEST_P(BoundsIntersectRay, ReportsEntryDistance) {
    const BoxRayCase c = GetParam();
    const Bounds box(Vector3::zero(), Vector3(2, 2, 2));
    float distance = -1.0f;
    EXPECT_EQ(box.IntersectRay(Ray(c.origin, c.direction), distance), c.hits);
    if (c.hits) {
        EXPECT_NEAR(distance, c.distance, 1e-5f);
    }
}
// The box spans -1 to 1 on each axis. A direction of length 3 still reports 4 because rays are
// normalized, and an origin inside reports 0. The diagonal enters at the corner (-1, -1, -1), 4 *
// sqrt(3) away. In the last row y has already reached 8 when x gets to -1, so the ray passes over
// the box.
INSTANTIATE_TEST_SUITE_P(
    Table, BoundsIntersectRay,
    ::testing::Values(BoxRayCase{{0, 0, -5}, Vector3::forward(), true, 4.0f},
                      BoxRayCase{{-5, 0.5f, 0}, Vector3::right() * 3.0f, true, 4.0f},
                      BoxRayCase{{0, 0, 0}, Vector3::up(), true, 0.0f},
                      BoxRayCase{{0, 0, -5}, Vector3::back(), false, 0.0f},
                      BoxRayCase{{0, 2, -5}, Vector3::forward(), false, 0.0f},
                      BoxRayCase{{-5, -5, -5}, Vector3::one(), true, 6.9282032f},
                      BoxRayCase{{-5, 0, 0}, Vector3(1, 2, 0), false, 0.0f}));

TEST(RayGeometry, DirectionIsNormalizedAndGetPointWalksAlongIt) {
    const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 10));
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_EQ(ray.GetPoint(3.0f), Vector3(1, 0, 3));
}

TEST(PlaneGeometry, SignedDistanceSideAndClosestPoint) {
    const Plane ground(Vector3::up() * 5.0f, Vector3(0, 2, 0));
    EXPECT_EQ(ground.normal, Vector3::up());
    // The plane equation is dot(normal, p) + distance = 0, so a plane through y = 2 facing up
    // stores -2.
    EXPECT_EQ(ground.distance, -2.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(7, 5, 1)), 3.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(7, -1, 1)), -3.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 1, 0)));
    EXPECT_EQ(ground.ClosestPointOnPlane(Vector3(4, 9, -1)), Vector3(4, 2, -1));
    // Flipping negates both normal and distance: -5 + 2 = -3.
    EXPECT_EQ(ground.flipped().GetDistanceToPoint(Vector3(7, 5, 1)), -3.0f);
}

TEST(PlaneGeometry, FromPointsFacesTheSideSeeingThemClockwise) {
    // Seen from -Z (looking along +Z): origin, up, right runs clockwise.
    const Plane p = Plane::FromPoints(Vector3::zero(), Vector3::up(), Vector3::right());
    EXPECT_VEC_NEAR(p.normal, Vector3::back(), 1e-6f);
    EXPECT_EQ(p.distance, 0.0f);
}

TEST(PlaneGeometry, RaycastHitsAheadMissesParallelAndBehind) {
    const Plane ground(Vector3::up(), Vector3::zero());
    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3(1, -1, 0)), enter));
    // The normalized direction drops 1 / sqrt(2) per unit, so falling 10 takes 10 * sqrt(2).
    EXPECT_NEAR(enter, 14.1421356f, 1e-4f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::right()), enter));
    // The output is written even when the call returns false, so callers must test the return
    // value and not the distance.
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 10, 0), Vector3::up()), enter));
    EXPECT_NEAR(enter, -10.0f, 1e-5f) << "distance behind the origin";
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, -3, 0), Vector3::up()), enter)) << "from below";
    EXPECT_NEAR(enter, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
