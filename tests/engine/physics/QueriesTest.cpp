/*
 * Checks the physics queries (rays, lines, sphere and capsule casts, overlaps and penetration)
 * against distances worked out by hand, and sphere casts also against Bullet's own sweep. A test
 * places colliders, asks a query to fill a caller-owned buffer, and reads as many entries as the
 * query returned. Many tests query without stepping first, as a newly placed collider is already
 * visible; later moves need a step or a sync, and two tests cover just that. Parameterised tests
 * run one body of checks over a table of trigger modes and of poses.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "PhysicsTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/World.h"

namespace engine::physicstest {
namespace {

class PhysicsQueriesTest : public PhysicsTest {
protected:
    // Reused by the queries of a test: entries past the returned count may be left over from an
    // earlier call.
    std::array<RaycastHit, 8> hits{};
    std::array<Collider*, 8> found{};
};

TEST_F(PhysicsQueriesTest, SphereCastAgainstBoxFace) {
    BoxCollider* box = Box(Vector3::zero(), {2, 2, 2});
    const int n = Physics::SphereCastNonAlloc({-5, 0, 0}, 0.5f, Vector3::right(), hits, 10.0f);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);  // centre stops at x = −1.5
    ExpectNear(hits[0].point, {-1, 0, 0});
    ExpectNear(hits[0].normal, {-1, 0, 0});
}

TEST_F(PhysicsQueriesTest, SphereCastPastBoxCornerAndShortOfIt) {
    Box(Vector3::zero(), {2, 2, 2});
    // Passing 1.6 above the box's top edge with radius 0.5 misses; a sweep ending early misses too.
    EXPECT_EQ(Physics::SphereCastNonAlloc({-5, 1.6f, 0}, 0.5f, Vector3::right(), hits, 10.0f), 0);
    // The sphere needs 3.5 to reach the face at x = −1, so a sweep of 3.4 ends 0.1 short of it.
    EXPECT_EQ(Physics::SphereCastNonAlloc({-5, 0, 0}, 0.5f, Vector3::right(), hits, 3.4f), 0);
    // Grazing the edge: the sphere centre meets the corner line at distance 5 − √(0.5² − 0.3²) from it.
    const int n = Physics::SphereCastNonAlloc({-5, 1.3f, 0}, 0.5f, Vector3::right(), hits, 10.0f);
    ASSERT_EQ(n, 1);
    // The edge is 4 along the cast from the start and 0.3 below the centre's path. The centre is
    // 0.5 from it when it still has √(0.25 − 0.09) = 0.4 to go, so it stops after 3.6.
    EXPECT_NEAR(hits[0].distance, 4.0f - 0.4f, 1e-3f);
    ExpectNear(hits[0].point, {-1, 1, 0});
}

TEST_F(PhysicsQueriesTest, SphereCastStartingInsideReportsDistanceZero) {
    BoxCollider* box = Box(Vector3::zero(), {2, 2, 2});
    const int n = Physics::SphereCastNonAlloc({0.5f, 0, 0}, 0.5f, Vector3::forward(), hits, 4.0f);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    // No surface was crossed on the way in, so the normal is the cast direction turned round: a
    // cast along +z gives −z.
    ExpectNear(hits[0].normal, Vector3::back());
}

// A caller that casts from its own collider gets that collider back first, at distance 0, and has
// to skip it. The wall's centre is 3 away and the radii add up to 1, which leaves 2 to travel.
TEST_F(PhysicsQueriesTest, SphereCastFromACollidersOwnPlaceHitsItself) {
    SphereCollider* self = Sphere({0, 0, 0}, 0.5f);
    SphereCollider* wall = Sphere({3, 0, 0}, 0.5f);
    const int n = Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::right(), hits, 5.0f);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider, self);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider, wall);
    EXPECT_NEAR(hits[1].distance, 2.0f, 1e-3f);
}

// A collider scaled where it stands (a shrinking or growing piece) is found at its new size at once,
// for each kind of shape, as it grows and as it shrinks back.
TEST_F(PhysicsQueriesTest, AColliderScaledInPlaceIsFoundAtItsNewSize) {
    // The shapes stand 10 apart, so even at four times their size, reaching 2 from their centres,
    // they do not meet and a probe finds one of them at most.
    Collider* const shapes[] = {Sphere({0, 0, 0}, 0.5f), Box({0, 0, 10}, {1, 1, 1})};
    for (Collider* shape : shapes) {
        const Vector3 centre = shape->transform().position();
        // True when the small probe meets exactly this shape. At x = 1.8 it covers 1.75 to 1.85,
        // outside a shape that reaches 0.5 and inside one that reaches 2; at 0.4 it is inside the
        // original size.
        const auto found_at = [&](float x) {
            return Physics::OverlapSphereNonAlloc(centre + Vector3{x, 0, 0}, 0.05f, found) == 1 && found[0] == shape;
        };
        // Lets the world take the shape in at its first size, so that the scaling below changes a
        // collider it already holds.
        Step(1);
        EXPECT_FALSE(found_at(1.8f));
        shape->transform().SetLocalScale({4, 4, 4});
        Step(1);
        EXPECT_TRUE(found_at(1.8f)) << shape->name() << " grown";
        shape->transform().SetLocalScale({1, 1, 1});
        Step(1);
        EXPECT_FALSE(found_at(1.8f)) << shape->name() << " shrunk back";
        EXPECT_TRUE(found_at(0.4f));
    }
}

TEST_F(PhysicsQueriesTest, CapsuleCastAgainstSphere) {
    SphereCollider* ball = Sphere(Vector3::zero(), 1.0f);
    // Upright capsule, cap centres 2 apart, radius 0.5: stops when its axis is 1.5 from the ball's centre.
    const int n = Physics::CapsuleCastNonAlloc({-5, -1, 0}, {-5, 1, 0}, 0.5f, Vector3::right(), hits, 10.0f);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(hits[0].collider, ball);
    EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
    ExpectNear(hits[0].point, {-1, 0, 0});
    // Lifted so that only its lower cap passes: the cap centre (y = 1.2) meets the ball at 1.5 apart.
    ASSERT_EQ(Physics::CapsuleCastNonAlloc({-5, 1.2f, 0}, {-5, 3.2f, 0}, 0.5f, Vector3::right(), hits, 10.0f), 1);
    // At contact the lower cap's centre is 1.2 above the ball's and 1.5 from it, so it is √(2.25 −
    // 1.44) = 0.9 short of it along x: 5 − 0.9 = 4.1.
    EXPECT_NEAR(hits[0].distance, 5.0f - std::sqrt(1.5f * 1.5f - 1.2f * 1.2f), 1e-3f);
}

TEST_F(PhysicsQueriesTest, FullBufferKeepsTheNearestHitsInOrder) {
    // Made from the farthest to the nearest, so that keeping hits in the order of creation would
    // give the wrong ones.
    for (int i = 0; i < 5; ++i) Sphere({float(8 - 2 * i), 0, 0}, 0.5f);  // at x = 8, 6, 4, 2, 0
    std::array<RaycastHit, 3> three{};
    ASSERT_EQ(Physics::SphereCastNonAlloc({-3, 0, 0}, 0.5f, Vector3::right(), three, 20.0f), 3);
    // The ball at x = 0 is 3 from the start, less the two radii: 2. Those at x = 2 and 4 follow at
    // 4 and 6, and the two beyond them are dropped because the buffer is full.
    EXPECT_NEAR(three[0].distance, 2.0f, 1e-3f);
    EXPECT_NEAR(three[1].distance, 4.0f, 1e-3f);
    EXPECT_NEAR(three[2].distance, 6.0f, 1e-3f);
    EXPECT_EQ(Physics::SphereCastNonAlloc({-3, 0, 0}, 0.5f, Vector3::right(), std::span<RaycastHit>(), 20.0f), 0);
    std::array<Collider*, 2> two{};
    // All five balls are within reach, but the count stops at the size of the buffer, so a full
    // buffer may mean that there was more to find.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 10.0f, two), 2);
}

// One row of the trigger table: the world's default, the mode handed to the query, and whether a
// trigger should then be reported.
struct TriggerCase {
    bool globalDefault;
    QueryTriggerInteraction mode;
    bool hits;
};

class PhysicsTriggerModeTest : public PhysicsQueriesTest, public ::testing::WithParamInterface<TriggerCase> {};

// The trigger lies in the way of all six queries and is on a layer they include, so the mode alone
// decides whether they report it. Rays and lines answer with a bool, the others with a count of 0
// or 1.
TEST_P(PhysicsTriggerModeTest, EveryQueryHonoursTheTriggerMode) {
    const TriggerCase c = GetParam();
    BoxCollider* trigger = Box({0, 0, 0}, {2, 2, 2});
    trigger->SetIsTrigger(true);
    Physics::SetQueriesHitTriggers(c.globalDefault);
    const int expected = c.hits ? 1 : 0;
    RaycastHit hit;
    EXPECT_EQ(Physics::Raycast({-5, 0, 0}, Vector3::right(), hit, 10.0f, Physics::AllLayers, c.mode), c.hits);
    EXPECT_EQ(Physics::Linecast({-5, 0, 0}, {5, 0, 0}, hit, Physics::AllLayers, c.mode), c.hits);
    EXPECT_EQ(Physics::SphereCastNonAlloc({-5, 0, 0}, 0.5f, Vector3::right(), hits, 10.0f, Physics::AllLayers, c.mode), expected);
    EXPECT_EQ(Physics::CapsuleCastNonAlloc({-5, 0, 0}, {-5, 1, 0}, 0.5f, Vector3::right(), hits, 10.0f, Physics::AllLayers, c.mode),
              expected);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found, Physics::AllLayers, c.mode), expected);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 0, 0}, {0, 1, 0}, 0.5f, found, Physics::AllLayers, c.mode), expected);
}

// UseGlobal follows the default. In the last two rows the default says the opposite of the mode,
// which shows that an explicit Ignore or Collide overrides it.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsTriggerModeTest,
                         ::testing::Values(TriggerCase{true, QueryTriggerInteraction::UseGlobal, true},
                                           TriggerCase{false, QueryTriggerInteraction::UseGlobal, false},
                                           TriggerCase{true, QueryTriggerInteraction::Ignore, false},
                                           TriggerCase{false, QueryTriggerInteraction::Collide, true}));

TEST_F(PhysicsQueriesTest, LayerMaskSelectsColliders) {
    Box({0, 0, 0}, {2, 2, 2}, 8);
    Box({4, 0, 0}, {2, 2, 2}, 9);
    const std::int32_t only9 = 1 << 9;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vector3::right(), hit, 20.0f, only9));
    EXPECT_EQ(hit.collider->sceneObject().layer(), 9);
    // The ray goes through the layer 8 box without stopping and meets the other one at its near
    // face, x = 3, which is 8 from the start.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found, only9), 0);
    // This mask has every layer but 8 and 9, so neither box is reported.
    EXPECT_EQ(Physics::SphereCastNonAlloc({-5, 0, 0}, 0.5f, Vector3::right(), hits, 20.0f, ~(1 << 8) & ~only9), 0);
    // Layer 2 is left out of the default ray mask.
    Box({0, 5, 0}, {2, 2, 2}, 2);
    // The box's top is at y = 6 and the ray runs from y = 10 to 5.5, long enough to hit it, so the
    // miss is down to the layer. It also ends well above the box at the origin.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, Vector3::down(), hit, 4.5f));
}

TEST_F(PhysicsQueriesTest, RaycastAndLinecastMeasureToTheFirstSurface) {
    BoxCollider* box = Box({0, 0, 0}, {2, 2, 2});
    box->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-5, 0, 0}, Vector3::right(), hit, 10.0f));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(2.0f), 1e-3f);  // the turned box shows its edge
    // The edge is at x = −1.414 and the line ends at −1.5, just before it.
    EXPECT_FALSE(Physics::Linecast({-5, 0, 0}, {-1.5f, 0, 0}, hit));
    ASSERT_TRUE(Physics::Linecast({0, 5, 0}, {0, -5, 0}, hit));
    // Turning about y leaves the top face at y = 1, 4 below the start.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    ExpectNear(hit.normal, Vector3::up());
}

TEST_F(PhysicsQueriesTest, OverlapsFindTouchingAndContainedOnly) {
    BoxCollider* box = Box({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.4f, 0, 0}, 0.5f, found), 1);
    EXPECT_EQ(found[0], box);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, found), 1);  // wholly inside
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.6f, 0, 0}, 0.5f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1.4f, 1.4f, 0}, 0.5f, found), 0);  // 0.566 from the edge
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 3, 0}, {0, 1.4f, 0}, 0.5f, found), 1);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc({0, 3, 0}, {0, 1.6f, 0}, 0.5f, found), 0);
}

// The edge of touching for each kind of collider a sphere overlap meets: simple shapes standing
// alone or as a body's only shape, a body's compound, and a mesh. A sphere of radius 0.5 is placed
// with its surface 0.001 short of the collider's and 0.001 past it, turned shapes included.
TEST_F(PhysicsQueriesTest, OverlapsFindEveryKindOfColliderRightAtItsSurface) {
    const Quaternion turn = Quaternion::Euler(0, 0, 30);
    struct Case {
        const char* name;
        Collider* collider;
        Vector3 surface;  ///< a point on the collider's surface
        Vector3 outward;  ///< the surface's normal there
    };
    Case cases[5] = {};
    BoxCollider* box = Box({0, 0, 0}, {2, 1, 1});
    box->transform().SetRotation(turn);
    cases[0] = {"turned box", box, turn * Vector3(1, 0, 0), turn * Vector3(1, 0, 0)};
    SphereCollider* ball = Sphere({10, 0, 0}, 0.75f);
    Rigidbody* ballBody = ball->sceneObject().AddComponent<Rigidbody>();
    ballBody->SetIsKinematic(true);
    ball->SetCenter({0, 1, 0});  // a body's lone collider off its origin
    cases[1] = {"body's lone sphere", ball, {10, 1.75f, 0}, Vector3::up()};
    auto* capsule = Place("Capsule", {20, 0, 0})->AddComponent<CapsuleCollider>();  // r 0.5, h 2, along y
    capsule->transform().SetRotation(turn);
    cases[2] = {"turned capsule", capsule, Vector3(20, 0, 0) + turn * Vector3(0, 1.0f, 0), turn * Vector3::up()};
    SceneObject* pair = Place("Pair", {30, 0, 0});
    // Two colliders on one body make it a compound, so the world has to tell from the child which
    // collider was met. The second one's centre is at x = 32, and its surface at 32.5.
    pair->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pair->AddComponent<BoxCollider>();
    SphereCollider* second = pair->AddComponent<SphereCollider>();
    second->SetCenter({2, 0, 0});
    cases[3] = {"compound child", second, {32.5f, 0, 0}, Vector3::right()};
    // The ground reaches 50 from the origin, so z = 40 is on it and far from the other shapes.
    cases[4] = {"mesh", Ground(), {0, 0, 40}, Vector3::up()};
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the probe's surface the given gap away from the collider's, along the normal; a
        // negative gap sinks it in. The collider is looked for among the results, not counted,
        // because probes near y = 0 meet the ground as well.
        const auto at = [&](float gap) {
            const int n = Physics::OverlapSphereNonAlloc(c.surface + c.outward * (0.5f + gap), 0.5f, found);
            return std::find(found.begin(), found.begin() + n, c.collider) != found.begin() + n;
        };
        EXPECT_TRUE(at(-1e-3f));
        EXPECT_FALSE(at(1e-3f));
    }
}

// Sphere casts among every kind of collider, many of them starting inside one, against Bullet's own
// sweep of the whole world: each collider is reported at the same distance to the last bit (those
// the sphere starts in at 0), so the cast meets exactly what Bullet's broadphase walk would.
TEST_F(PhysicsQueriesTest, SphereCastsReportWhatBulletsOwnSweepFinds) {
    Ground();
    const Quaternion turn = Quaternion::Euler(0, 35, 20);
    // Lays out a grid of four columns and three rows, going through the three kinds of shape and
    // three heights. For i = 7 that is a sphere at x = 6.9, y = 1.0, z = 2.1. The spacing is tight
    // enough for many casts to start inside something.
    for (int i = 0; i < 12; ++i) {
        const Vector3 at{float(i % 4) * 2.3f, 0.6f + float(i % 3) * 0.4f, float(i / 4) * 2.1f};
        if (i % 3 == 0) Box(at, {1.2f, 0.8f, 0.5f})->transform().SetRotation(turn);
        else if (i % 3 == 1) Sphere(at, 0.4f);
        else Place("Capsule", at)->AddComponent<CapsuleCollider>()->transform().SetRotation(turn);
    }
    SceneObject* pair = Place("Pair", {4, 1, 5});
    pair->AddComponent<Rigidbody>()->SetIsKinematic(true);
    pair->AddComponent<BoxCollider>();
    pair->AddComponent<SphereCollider>()->SetCenter({1.5f, 0, 0});
    Step(1);

    // Collects the nearest distance per collider from Bullet's sweep, in the form the engine's own
    // results are put in below.
    struct Recorder final : btCollisionWorld::ConvexResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool) override {
            // Bullet gives the child's index here for a compound, and a triangle's index for a
            // mesh; −1 stands for a plain shape without either.
            const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            if (Collider* collider = physics::World::Get().ColliderOf(result.m_hitCollisionObject, child)) {
                const float distance = result.m_hitFraction * length;
                // A collider can be reported more than once, a mesh for example by several of its
                // triangles, so the smallest distance is kept.
                auto [entry, added] = nearest.try_emplace(collider, distance);
                if (!added) entry->second = std::min(entry->second, distance);
            }
            // Does not shorten the sweep: a smaller fraction would let Bullet leave out colliders
            // behind the first hit.
            return 1;
        }
        float length = 0;
        std::map<Collider*, float> nearest;
    };
    // The scene has 15 colliders (twelve in the grid, two on the body and the ground), so 32
    // entries cannot run full and cut off a result.
    std::array<RaycastHit, 32> all{};
    std::array<Collider*, 32> inside{};
    // A fixed seed gives the same casts on every run, so a failure can be reproduced from its
    // traced number.
    std::uint32_t seed = 12345;
    const auto next = [&](float low, float high) {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, and dividing by 2^24 gives a fraction from 0 up
        // to but not including 1, which is then spread between low and high.
        return low + (high - low) * float(seed >> 8) / float(1u << 24);
    };
    for (int c = 0; c < 300; ++c) {
        const Vector3 start{next(-1, 8), next(0.2f, 2), next(-1, 6)};
        const float radius = next(0.2f, 0.8f);
        const Vector3 direction = Quaternion::Euler(next(-30, 30), next(0, 360), 0) * Vector3::forward();
        const float length = next(0.1f, 3);
        SCOPED_TRACE(c);
        Recorder expected;
        expected.length = length;
        const btSphereShape shape(radius);
        const btVector3 from = physics::ToBullet(start);
        physics::World::Get().dynamics().convexSweepTest(
            &shape, btTransform(btQuaternion::getIdentity(), from),
            btTransform(btQuaternion::getIdentity(), from + physics::ToBullet(direction.normalized() * length)), expected);
        const int touching = Physics::OverlapSphereNonAlloc(start, radius, inside, ~0, QueryTriggerInteraction::Collide);
        // Sets colliders the sphere starts in to 0, replacing what the sweep gave for them or
        // adding those it did not report. This has to come after the sweep, or its distances would
        // be merged in afterwards.
        for (int i = 0; i < touching; ++i) expected.nearest[inside[i]] = 0.0f;

        const int n = Physics::SphereCastNonAlloc(start, radius, direction, all, length, ~0, QueryTriggerInteraction::Collide);
        std::map<Collider*, float> actual;
        for (int i = 0; i < n; ++i) actual[all[i].collider] = all[i].distance;
        // Compares both maps exactly, so a missing collider, an extra one or a distance off by one
        // bit fails.
        EXPECT_EQ(actual, expected.nearest);
    }
}

TEST_F(PhysicsQueriesTest, TransformsReachQueriesAtStepsAndSyncs) {
    BoxCollider* box = Box({0, 0, 0}, {2, 2, 2});
    box->transform().SetPosition({10, 0, 0});  // placed after it was enabled: seen where placed
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 0.5f, found), 1);
    Step(1);
    box->transform().SetPosition({20, 0, 0});
    // The collider was already taken in by the step, so its new place stays unseen and the old one
    // still answers until the sync below.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 0.5f, found), 1);
    Physics::SyncTransforms();
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 0.5f, found), 1);
    // From here on a query picks up pending moves by itself, without a step or a sync.
    Physics::SetAutoSyncTransforms(true);
    box->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 0.5f, found), 1);
    // 30 wide around x = 10 reaches from −5 to 25, so it now covers the origin.
    box->SetSize({30, 2, 2});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.5f, found), 1);
    box->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 0}, 0.5f, found), 0);
}

TEST_F(PhysicsQueriesTest, EveryMoveReachesTheWorldAtTheNextStep) {
    // Moves by a parent, repeated moves between steps, and moves right after a step that synced
    // the object must each be seen: the world only looks at what was flagged as moved.
    SceneObject* holder = Place("Holder", {0, 0, 0});
    BoxCollider* box = Box({0, 0, 0});
    box->transform().SetParent(&holder->transform());
    Rigidbody* body = Box({0, 5, 0})->sceneObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->transform().SetParent(&holder->transform());
    // The probe is small enough to meet one of the two boxes, which stand 5 apart in height.
    const auto at = [&](const Vector3& p) { return Physics::OverlapSphereNonAlloc(p, 0.1f, found); };
    for (int round = 1; round <= 3; ++round) {
        const float x = 10.0f * float(round);
        holder->transform().SetPosition({x - 5, 0, 0});
        holder->transform().SetPosition({x, 0, 0});  // moved again before anything read it
        Step(1);
        EXPECT_EQ(at({x, 0, 0}), 1) << "round " << round;
        EXPECT_EQ(at({x, 5, 0}), 1) << "round " << round;
        // In round 2 this looks at x = 10, where the box stood after round 1: the old place must
        // be empty, not just the new one filled.
        EXPECT_EQ(at({x - 10, 0, 0}), 0) << "round " << round;
    }
}

TEST_F(PhysicsQueriesTest, ChildColliderOfABodyIsReportedWithItsBody) {
    SceneObject* root = Place("Body", {0, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    SceneObject* child = Place("Part", {3, 0, 0});
    child->transform().SetParent(&root->transform());
    auto* part = child->AddComponent<SphereCollider>();
    // Added after the part, yet expected first in the sphere cast below, since hits are ordered by
    // distance and not by when the collider was made.
    auto* core = root->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.collider, part);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // One body gives two hits, as results are counted per collider. The part's surface is at x =
    // 2.5, 7.5 from the start, and the sphere's radius takes off another 0.25.
    ASSERT_EQ(Physics::SphereCastNonAlloc({-5, 0, 0}, 0.25f, Vector3::right(), hits, 20.0f), 2);
    EXPECT_EQ(hits[0].collider, core);
    EXPECT_EQ(hits[1].collider, part);
    EXPECT_NEAR(hits[1].distance, 7.5f - 0.25f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, UnusableArgumentsAreHandledSafely) {
    Box({0, 0, 0});
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, -1.0f, found), 0);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, NAN, Vector3::right(), hits), 0);
    // A cast of no usable length still reports what it starts in.
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, Vector3::right(), hits, NAN), 1);
    // Without a direction the sphere cannot travel, and at x = 3 it starts clear of the box, so
    // there is nothing to report.
    EXPECT_EQ(Physics::SphereCastNonAlloc({3, 0, 0}, 0.5f, Vector3::zero(), hits, 5.0f), 0);
}

// One pose of the sphere against a box at the origin. The direction is the way the sphere has to
// move to come free, and the distance is how far.
struct PenetrationCase {
    const char* name;
    Vector3 spherePosition;
    Quaternion boxRotation;
    bool intersects;
    Vector3 direction;
    float distance;
};

class PhysicsPenetrationTest : public PhysicsQueriesTest, public ::testing::WithParamInterface<PenetrationCase> {};

TEST_P(PhysicsPenetrationTest, SphereAgainstBox) {
    const PenetrationCase c = GetParam();
    // Their own places are 100 apart, so a test that read the transforms would find no contact in
    // any row.
    BoxCollider* box = Box({50, 0, 0}, {2, 2, 2});   // the transforms are not used:
    SphereCollider* sphere = Sphere({-50, 0, 0});    // the given poses are
    Vector3 direction;
    float distance = -1;
    ASSERT_EQ(Physics::ComputePenetration(*sphere, c.spherePosition, Quaternion::identity(), *box, Vector3::zero(),
                                          c.boxRotation, direction, distance),
              c.intersects);
    // Direction and distance are checked for intersecting poses only.
    if (!c.intersects) return;
    ExpectNear(direction, c.direction);
    EXPECT_NEAR(distance, c.distance, 1e-3f);
}

// For Above, the sphere's lowest point is at 1.2 − 0.5 = 0.7 and the box's top at 1, so it must
// rise 0.3. For TurnedEdge, the edge is at √2 and the sphere needs its centre at √2 + 0.5, about
// 0.314 further than 1.6. The names become parts of test names, so they must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Poses, PhysicsPenetrationTest,
    ::testing::Values(PenetrationCase{"Above", {0, 1.2f, 0}, Quaternion::identity(), true, {0, 1, 0}, 0.3f},
                      PenetrationCase{"Side", {-1.1f, 0.2f, 0}, Quaternion::identity(), true, {-1, 0, 0}, 0.4f},
                      PenetrationCase{"Apart", {0, 1.6f, 0}, Quaternion::identity(), false, {}, 0},
                      PenetrationCase{"TurnedEdge", {1.6f, 0, 0}, Quaternion::Euler(0, 45, 0), true, {1, 0, 0},
                                      std::sqrt(2.0f) + 0.5f - 1.6f},
                      PenetrationCase{"CornerApart", {1.4f, 1.4f, 0}, Quaternion::identity(), false, {}, 0}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PhysicsQueriesTest, PenetrationUsesEachCollidersCentre) {
    SphereCollider* a = Sphere({0, 0, 0}, 0.5f);
    a->SetCenter({0, 0.5f, 0});
    CapsuleCollider* b = Place("Capsule", {0, 0, 0})->AddComponent<CapsuleCollider>();
    Vector3 direction;
    float distance = 0;
    // Sphere centre at (0, 0.5, 0) + (0.8, 0, 0); the capsule's axis is the y axis: 0.8 apart, 1 needed.
    ASSERT_TRUE(Physics::ComputePenetration(*a, {0.8f, 0, 0}, Quaternion::identity(), *b, {0, 0, 0},
                                            Quaternion::identity(), direction, distance));
    // The push is for the first collider, away from the second. The sphere's centre is level with
    // the end of the capsule's straight part, at y = 0.5, so the shortest way out is still purely
    // sideways.
    ExpectNear(direction, Vector3::right());
    EXPECT_NEAR(distance, 0.2f, 1e-3f);
}

}  // namespace
}  // namespace engine::physicstest
