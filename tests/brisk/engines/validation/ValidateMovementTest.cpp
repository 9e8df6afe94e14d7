/*
 * Checks the validation that turns a wanted movement of a sphere or capsule into an end position,
 * pushed out of walls it would sink into. The call takes the position by reference: on true it
 * holds the end, on false it is unchanged. The last argument asks for a number of passes, with 0
 * taking the count from the shared setting. Normals, depths, remaining movement and hit buffers
 * are read afterwards through static accessors, so they describe the latest query.
 * `Setting::Share` therefore has to come before the query it should affect.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>

#include "brisk/engines/validation/Physics.h"
#include "../../../engine/routines/AllocationCounter.h"
#include "brisk/engines/validation/Setting.h"
#include "ValidationScene.h"

namespace validation_test {
namespace {

using BriskEngines::Physics;
using engine::QueryTriggerInteraction;
using engine::Quaternion;
using engine::Vector3;

class ValidateMovementTest : public ValidationScene {};

// The off-mask wall spans x 1 to 2 and z 0 to 1, across the line to (3, 1), so an ignored mask
// would change the end.
TEST_F(ValidateMovementTest, OpenSpaceTakesTheWholeMovement) {
    // A wall right on the path, but on a layer outside the mask, and one far off the path.
    Wall({1.5f, 1.0f, 0.5f}, {1.0f, 4.0f, 1.0f}, 0.0f, 3);
    Wall({0.0f, 1.0f, 20.0f}, {4.0f, 4.0f, 1.0f});
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, 0.0f}, 0.5f);

    Vector3 position{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(position, Quaternion::identity(), {3.0f, 0.0f, 1.0f}, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_EQ(position, (Vector3{3.0f, 1.0f, 1.0f}));
    ExpectNear(Physics::ValidateMovementRemainingMovementDirection(), Vector3{3.0f, 0.0f, 1.0f}.normalized(), 1e-6f);
    EXPECT_NEAR(Physics::ValidateMovementRemainingMovementMagnitude(), Vector3(3.0f, 0.0f, 1.0f).magnitude(), 1e-6f);

    // Zero movement has no direction to normalise; it is accepted in place and has to overwrite
    // the remaining movement left by the query before with zeros.
    Vector3 still = position;
    ASSERT_TRUE(Physics::SphereValidateMovement(still, Quaternion::identity(), Vector3::zero(), sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_EQ(still, position);
    EXPECT_EQ(Physics::ValidateMovementRemainingMovementDirection(), Vector3::zero());
    EXPECT_EQ(Physics::ValidateMovementRemainingMovementMagnitude(), 0.0f);
}

// `collisionOffsetNormal` is the gap left between shape and wall after a push; `expectPushed` is
// false where the query is told to ignore a trigger wall.
struct WallCase {
    const char* name;
    bool capsule;
    float collisionOffsetNormal;
    bool triggerWall;
    QueryTriggerInteraction triggers;
    bool expectPushed;
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
};

class PushedOutOfWallTest : public ValidationScene, public ::testing::WithParamInterface<WallCase> {};

// The wall's face is at x = 2.5; a 0.5 radius shape moved to x = 2.3 sinks 0.3 into it.
TEST_P(PushedOutOfWallTest, EndPositionLeavesTheWallByItsDepthPlusTheOffset) {
    const WallCase& c = GetParam();
    BriskEngines::Setting setting;
    setting.collisionOffsetNormal = c.collisionOffsetNormal;
    BriskEngines::Setting::Share(&setting);
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f}).SetIsTrigger(c.triggerWall);
    engine::Physics::SyncTransforms();

    // The sphere's pivot is its centre and the capsule's is at its feet, so these heights put the
    // middle of both shapes at y = 1.
    const Vector3 start{0.0f, c.capsule ? 0.0f : 1.0f, 0.0f};
    const Vector3 movement{2.3f, 0.0f, 0.0f};
    Vector3 position = start;
    const bool accepted =
        c.capsule ? Physics::CapsuleValidateMovement(position, Quaternion::identity(), movement,
                                                     MovingCapsule(start, 0.5f, 2.0f), kWalls, c.triggers, 0)
                  : Physics::SphereValidateMovement(position, Quaternion::identity(), movement,
                                                    MovingSphere(start, 0.5f), kWalls, c.triggers, 0);
    ASSERT_TRUE(accepted);
    if (!c.expectPushed) {
        EXPECT_EQ(position, start + movement);
        return;
    }
    ExpectNear(Physics::ValidateMovementOverlapNormal(), {-1.0f, 0.0f, 0.0f}, 1e-4f);
    const float depth = Physics::ValidateMovementOverlapDistance();
    EXPECT_NEAR(depth, 0.3f, 1e-3f);
    // The reported depth is used in place of 0.3 because it is only held to 1e-3, while the push
    // itself is held to 1e-5. With the 0.05 offset the end is about 2.3 - 0.35 = 1.95.
    EXPECT_NEAR(position.x, 2.3f - (depth + c.collisionOffsetNormal), 1e-5f);
    EXPECT_NEAR(position.y, start.y, 1e-5f);
    EXPECT_NEAR(position.z, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PushedOutOfWallTest,
    ::testing::Values(WallCase{"Sphere", false, 0.0001f, false, QueryTriggerInteraction::UseGlobal, true},
                      WallCase{"Capsule", true, 0.0001f, false, QueryTriggerInteraction::UseGlobal, true},
                      WallCase{"SphereWithWideOffset", false, 0.05f, false, QueryTriggerInteraction::UseGlobal, true},
                      WallCase{"TriggerCollided", false, 0.0001f, true, QueryTriggerInteraction::Collide, true},
                      WallCase{"TriggerIgnored", false, 0.0001f, true, QueryTriggerInteraction::Ignore, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(ValidateMovementTest, BuffersAreReadyBeforeTheFirstQueryAndFollowTheSharedSetting) {
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, 0.0f}, 0.5f);
    engine::Physics::SyncTransforms();
    const auto validate = [&] {
        Vector3 position{0.0f, 1.0f, 0.0f};
        return Physics::SphereValidateMovement(position, Quaternion::identity(), {2.3f, 0.0f, 0.0f}, sphere, kWalls,
                                               QueryTriggerInteraction::UseGlobal, 1);
    };
    // Skipped when allocations are not being counted. The count is taken after the two warming
    // queries, so a buffer created lazily by the validation would show up as a difference above 0.
    if (engine::testing::AllocationCountingActive()) {
        // The engine's own queries, warmed on their own: what is left is the validation's.
        std::array<engine::RaycastHit, 4> hits;
        std::array<engine::Collider*, 4> colliders;
        engine::Physics::SphereCastNonAlloc({0.0f, 1.0f, 0.0f}, 0.5f, {1.0f, 0.0f, 0.0f}, hits, 2.3f, kWalls);
        engine::Physics::OverlapSphereNonAlloc({2.3f, 1.0f, 0.0f}, 0.5f, colliders, kWalls);
        const std::size_t before = engine::testing::AllocationCount();
        validate();
        EXPECT_EQ(engine::testing::AllocationCount() - before, 0u) << "the process's first validation query";
    }
    EXPECT_EQ(Physics::ValidateRaycastHits().size(), 32u);

    BriskEngines::Setting narrow;
    narrow.raycastHitMax = 4;
    narrow.collisionMax = 2;
    BriskEngines::Setting::Share(&narrow);
    // The sizes are compared after another query because that is when a newly shared setting must
    // have taken effect; a null share later brings them back to 32.
    validate();
    EXPECT_EQ(Physics::ValidateRaycastHits().size(), 4u);
    EXPECT_EQ(Physics::ValidateMovementColliders().size(), 2u);
    BriskEngines::Setting::Share(nullptr);
    validate();
    EXPECT_EQ(Physics::ValidateRaycastHits().size(), 32u);
    EXPECT_EQ(Physics::ValidateMovementColliders().size(), 32u);
}

TEST_F(ValidateMovementTest, SphereCentreTurnsWithThePose) {
    // The sphere sits 1 to the right of its pivot; turned a quarter about up it sits 1 behind it, so
    // only the unturned sphere reaches the wall at x = 2.5 when the pivot moves 1.2 along x.
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, 0.0f}, 0.5f);
    sphere.SetCenter({1.0f, 0.0f, 0.0f});
    engine::Physics::SyncTransforms();
    const Vector3 movement{1.2f, 0.0f, 0.0f};

    // Unturned, the sphere's centre ends at x = 1.2 + 1 = 2.2 and its side at 2.7, which is 0.2
    // past the wall face.
    Vector3 straight{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(straight, Quaternion::identity(), movement, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_NEAR(Physics::ValidateMovementOverlapDistance(), 0.2f, 1e-3f);
    ExpectNear(straight, {1.2f - 0.2f - 0.0001f, 1.0f, 0.0f}, 1e-3f);

    // Turned, the centre ends at (1.2, 1, -1) and the side reaches only x = 1.7, so the movement
    // is kept exactly. The collider itself is not turned: the rotation argument alone decides.
    Vector3 turned{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(turned, Quaternion::AngleAxis(90.0f, Vector3::up()), movement, sphere,
                                                kWalls, QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_EQ(turned, (Vector3{1.2f, 1.0f, 0.0f}));
}

TEST_F(ValidateMovementTest, CornerIsResolvedAgainstTheAlreadyMovedTarget) {
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 10.0f});  // face at x = 2.5
    Wall({0.0f, 1.0f, 3.0f}, {10.0f, 4.0f, 1.0f});  // face at z = 2.5
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, 0.0f}, 0.5f);

    // Both axes end 0.3 deep, since 2.3 + 0.5 = 2.8 against 2.5. The single pass asked for has to
    // clear both walls: after the push out of the first, the target is still inside the second,
    // and the next push starts from there, giving 1.9999 on each axis.
    Vector3 position{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(position, Quaternion::identity(), {2.3f, 0.0f, 2.3f}, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 1));
    ExpectNear(position, {2.0f - 0.0001f, 1.0f, 2.0f - 0.0001f}, 2e-4f);
}

TEST_F(ValidateMovementTest, UnresolvableEndIsRefusedAfterTheDefaultPasses) {
    // A corridor 0.8 wide: a sphere of diameter 1 bounces between its walls on every pass.
    Wall({-0.9f, 1.0f, 5.0f}, {1.0f, 4.0f, 10.0f});
    // The faces are at x = -0.4 and 0.4, so a 0.5 radius sphere at x = 0 is 0.1 deep in both. At
    // the start, z = -2, it is still clear of the walls, which begin at z = 0.
    Wall({0.9f, 1.0f, 5.0f}, {1.0f, 4.0f, 10.0f});
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, -2.0f}, 0.5f);
    const Vector3 start{0.0f, 1.0f, -2.0f};

    // Zero, negative and large pass counts all have to end in refusal; more passes cannot make a
    // gap of 0.8 wide enough.
    for (int iteration : {0, -3, 6, 20}) {
        Vector3 position = start;
        EXPECT_FALSE(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.0f, 0.0f, 3.0f}, sphere,
                                                     kWalls, QueryTriggerInteraction::UseGlobal, iteration))
            << "iteration " << iteration;
        EXPECT_EQ(position, start) << "a refused movement leaves the position alone";
    }
}

// With the argument and the setting both 0 no pass runs, and neither does the overlap test that
// follows a last pushing pass. The end at z = -2 + 3 = 1 is therefore accepted although the sphere
// is 0.1 deep in both walls there.
TEST_F(ValidateMovementTest, NoPassAtAllAcceptsTheWholeMovement) {
    BriskEngines::Setting setting;
    setting.defaultValidateIteration = 0;
    BriskEngines::Setting::Share(&setting);
    Wall({-0.9f, 1.0f, 5.0f}, {1.0f, 4.0f, 10.0f});
    Wall({0.9f, 1.0f, 5.0f}, {1.0f, 4.0f, 10.0f});
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, -2.0f}, 0.5f);

    Vector3 position{0.0f, 1.0f, -2.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.0f, 0.0f, 3.0f}, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_EQ(position, (Vector3{0.0f, 1.0f, 1.0f}));
}

// The end is only 0.2 from the mover's own collider and overlaps it, yet the movement is accepted
// whole: the first pass finds nothing to push, so the final overlap test is not reached.
TEST_F(ValidateMovementTest, OwnColliderIsSkippedDuringThePasses) {
    // The mover sits on a layer of the mask, so every sweep starts inside its own collider.
    const engine::SphereCollider& sphere = MovingSphere({0.0f, 1.0f, 0.0f}, 0.5f, kWallLayer);

    Vector3 position{0.0f, 1.0f, 0.0f};
    ASSERT_TRUE(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.2f, 0.0f, 0.0f}, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 0));
    // Without this check the test would also pass if the sweep had found nothing at all.
    EXPECT_EQ(Physics::ValidateRaycastHits()[0].collider, &sphere) << "the sweep must have reported the mover";
    EXPECT_EQ(position, (Vector3{0.2f, 1.0f, 0.0f}));
}

// The target x = 2.2 is 0.2 deep in the wall and is pushed back to 1.9999. That is 0.0999 from the
// mover's collider at 1.9, far less than the diameter of 1, so an overlap test there finds the
// mover itself.
TEST_F(ValidateMovementTest, FinalOverlapCountsTheMoversOwnCollider) {
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f});  // face at x = 2.5
    const engine::SphereCollider& sphere = MovingSphere({1.9f, 1.0f, 0.0f}, 0.5f, kWallLayer);
    const Vector3 start{1.9f, 1.0f, 0.0f};

    // One pass pushes out of the wall and is the last: the end overlaps the mover where it stands.
    Vector3 position = start;
    EXPECT_FALSE(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.3f, 0.0f, 0.0f}, sphere, kWalls,
                                                 QueryTriggerInteraction::UseGlobal, 1));
    // The refused call must leave `position` at the start, because the next call continues from
    // it.
    EXPECT_EQ(position, start);

    // A second pass finds nothing more to push, so the pushed end is accepted without that test.
    ASSERT_TRUE(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.3f, 0.0f, 0.0f}, sphere, kWalls,
                                                QueryTriggerInteraction::UseGlobal, 2));
    EXPECT_NEAR(position.x, 2.0f - 0.0001f, 2e-4f);
}

TEST_F(ValidateMovementTest, IterationZeroTakesThePassCountOfTheSetting) {
    Wall({3.0f, 1.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    const engine::SphereCollider& sphere = MovingSphere({1.9f, 1.0f, 0.0f}, 0.5f, kWallLayer);
    BriskEngines::Setting setting;
    // Shared once and then edited in place, so each query has to read the pass count afresh
    // through the shared pointer.
    BriskEngines::Setting::Share(&setting);
    // Same geometry as above: one pass is refused by the final overlap, two are accepted.
    for (const auto& [passes, accepted] : {std::pair{1, false}, std::pair{2, true}}) {
        setting.defaultValidateIteration = passes;
        Vector3 position{1.9f, 1.0f, 0.0f};
        EXPECT_EQ(Physics::SphereValidateMovement(position, Quaternion::identity(), {0.3f, 0.0f, 0.0f}, sphere,
                                                  kWalls, QueryTriggerInteraction::UseGlobal, 0),
                  accepted)
            << passes << " default passes";
    }
}

TEST_F(ValidateMovementTest, CapsuleShapeFollowsThePoseRotation) {
    // Laid on its side (up turned to +x) the capsule reaches 2 units past its pivot along x: moved by
    // 1.2 it sinks 0.7 into a wall at x = 2.5 that the upright capsule never reaches.
    Wall({3.0f, 0.5f, 0.0f}, {1.0f, 4.0f, 4.0f});
    const engine::CapsuleCollider& capsule = MovingCapsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
    const Quaternion onSide = Quaternion::Euler(0.0f, 0.0f, -90.0f);
    // Guards the sign of the angle: turned the other way, the capsule would point to -x and never
    // reach the wall.
    ASSERT_LT((onSide * Vector3::up() - Vector3::right()).magnitude(), 1e-5f);
    const Vector3 movement{1.2f, 0.0f, 0.0f};

    Vector3 upright = Vector3::zero();
    ASSERT_TRUE(Physics::CapsuleValidateMovement(upright, Quaternion::identity(), movement, capsule, kWalls,
                                                 QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_EQ(upright, movement);

    // At the target the lying capsule spans x = 1.2 to 3.2, 0.7 past the face, and is pushed back
    // to 0.4999. Upright it reaches only 1.2 + 0.5 = 1.7.
    Vector3 lying = Vector3::zero();
    ASSERT_TRUE(Physics::CapsuleValidateMovement(lying, onSide, movement, capsule, kWalls,
                                                 QueryTriggerInteraction::UseGlobal, 0));
    EXPECT_NEAR(Physics::ValidateMovementOverlapDistance(), 0.7f, 1e-3f);
    ExpectNear(lying, {1.2f - 0.7f - 0.0001f, 0.0f, 0.0f}, 1e-3f);
}

}  // namespace
}  // namespace validation_test
