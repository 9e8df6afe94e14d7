/*
 * Checks how a stroke in pixels becomes a move of the pusher's target position, and what limits
 * that move: the sub-step budget, the walkable mesh, and walls on the collision mask. The target
 * moves first and the rigidbody follows it smoothly, so most checks read the target. Stroke
 * returns with the finger still down and the consuming step already run.
 */
#include <gtest/gtest.h>

#include "PusherTestScene.h"
#include "brisk/engines/validation/Physics.h"
#include "engine/navmesh/NavMeshSettings.h"

namespace PusherTests {
namespace {

using PlayerControllerMoveTest = PusherTest;

TEST_F(PlayerControllerMoveTest, AHundredPixelStrokeMovesTwoUnitsInTwoSubSteps) {
    Games::PlayerController* pusher = PlayingPusher();
    // The distances below rest on this scale: 100 pixels × 0.02 = 2 units, or two sub-steps of one
    // unit.
    ASSERT_FLOAT_EQ(pusher->pixelToWorldFactor, 0.02f);
    Stroke(kCenter, Vector2(100.0f, 0.0f));

    EXPECT_EQ(pusher->deltaPositionFinger, Vector2(100.0f, 0.0f));
    ExpectNear(pusher->targetPosition, Vector3(2.0f, 0.0f, 0.0f), 1e-3f);
    // The last validation call was the second full unit, not a left-over sliver of a third.
    EXPECT_NEAR(BriskEngines::Physics::ValidateMovementRemainingMovementMagnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(pusher->DistanceTraveled(), 2.0f, 1e-3f);
    // The offset is target minus convoy: (2, 0, 0) − (0, 0, −5) = (2, 0, 5).
    ExpectNear(pusher->convoyDelta, Vector3(2.0f, 0.0f, 5.0f), 1e-3f);
}

TEST_F(PlayerControllerMoveTest, ScreenMoveFactorScalesTheStroke) {
    Games::PlayerController* pusher = PlayingPusher();
    pusher->screenMoveFactor = 1.5f;
    Stroke(kCenter, Vector2(0.0f, -100.0f));
    // 100 pixels × 0.02 × 1.5 = 3 units, towards −z because the stroke runs down the screen.
    ExpectNear(pusher->targetPosition, Vector3(0.0f, 0.0f, -3.0f), 1e-3f);
}

TEST_F(PlayerControllerMoveTest, AStillFingerKeepsTheOffsetToTheMovingConvoy) {
    Games::PlayerController* pusher = PlayingPusher();
    Stroke(kCenter, Vector2(100.0f, 0.0f));
    sim->TouchUp(kCenter + Vector2(100.0f, 0.0f));
    sim->RunFrames(1);
    const Vector3 offset = pusher->convoyDelta;

    // A new finger far from the last one: its first step sees no movement at all.
    sim->TouchDown(Vector2(200.0f, 300.0f));
    for (int frame = 0; frame < 30; ++frame) {
        // Over 30 frames the convoy moves 3 units, from z −5 to −2, so with an offset of 5 the
        // target ends at z 3 although the finger never moves.
        convoy->transform().SetPosition(convoy->transform().position() + Vector3(0.0f, 0.0f, 0.1f));
        sim->RunFrames(1);
        EXPECT_EQ(pusher->deltaPositionFinger, Vector2::zero());
    }
    EXPECT_TRUE(pusher->isFingerOnScreen);
    ExpectNear(pusher->convoyDelta, offset, 1e-3f);
    ExpectNear(pusher->targetPosition, convoy->transform().position() + offset, 1e-3f);
}

TEST_F(PlayerControllerMoveTest, NoValidationBudgetMeansNoMove) {
    Games::PlayerController* pusher = PlayingPusher();
    pusher->collisionValidationMaxIteration = 0;
    Stroke(kCenter, Vector2(100.0f, 0.0f));
    ExpectNear(pusher->targetPosition, Vector3::zero(), 1e-5f);
    // The distance counts what was actually moved, not what the stroke asked for.
    EXPECT_FLOAT_EQ(pusher->DistanceTraveled(), 0.0f);
}

TEST_F(PlayerControllerMoveTest, MovementBeyondTheSubStepBudgetIsDropped) {
    Games::PlayerController* pusher = PlayingPusher();
    pusher->collisionValidationMaxIteration = 2;
    // The longest sub-step is the radius times this factor, 1 × 0.5 = 0.5 units, so two of them
    // cover 1 unit and the other 2 are lost.
    pusher->collisionValidationRadiusFactor = 0.5f;
    Stroke(kCenter, Vector2(150.0f, 0.0f));  // asks for 3 units, two half-unit sub-steps allowed
    ExpectNear(pusher->targetPosition, Vector3(1.0f, 0.0f, 0.0f), 1e-3f);
}

TEST_F(PlayerControllerMoveTest, TheTargetEndsOnTheGroundPlane) {
    // The start-up is spelled out instead of using PlayingPusher, which would run frames before
    // the initial height of 0.7 could be read.
    Games::PlayerController* pusher = BuildPusher(Vector3(0.0f, 0.7f, 0.0f));
    pusher->Initialize();
    pusher->SetIsMoving(true);
    pusher->StartPlay();
    ASSERT_FLOAT_EQ(pusher->targetPosition.y, 0.7f);
    sim->RunFrames(2);  // still, the first steps already put it on the ground
    // The comparison is exact: the height is set to the plane, not eased towards it.
    EXPECT_EQ(pusher->targetPosition.y, 0.0f);
    Stroke(kCenter, Vector2(50.0f, 50.0f));
    EXPECT_EQ(pusher->targetPosition.y, 0.0f);
    EXPECT_NEAR(pusher->targetPosition.x, 1.0f, 0.02f);
    EXPECT_NEAR(pusher->targetPosition.z, 1.0f, 0.02f);
}

TEST_F(PlayerControllerMoveTest, WithoutWalkableGroundNearbyThePusherHolds) {
    Games::PlayerController* pusher = PlayingPusher();
    Stroke(kCenter, Vector2(300.0f, 0.0f));  // 6 units on, 2.5 units past the walkable edge at x 3.5
    ExpectNear(pusher->targetPosition, Vector3::zero(), 1e-5f);
}

TEST_F(PlayerControllerMoveTest, TheWalkableEdgeWithinReachIsWhereItStops) {
    Games::PlayerController* pusher = PlayingPusher(Vector3(2.0f, 0.0f, 0.0f));
    // The finger starts at the pusher's own place on the screen, x 2 being 2 / 0.02 = 100 pixels
    // right of the centre. The overshoot is half a unit, close enough for the edge to be used,
    // unlike the 2.5 units of the test above.
    Stroke(kCenter + Vector2(100.0f, 0.0f), Vector2(100.0f, 0.0f));  // wants x 4, the edge is at 3.5
    // The baked edge is as exact as the bake's grid.
    EXPECT_NEAR(pusher->targetPosition.x, 3.5f, engine::NavMeshSettings::Current().voxelSize + 0.01f);
}

TEST_F(PlayerControllerMoveTest, OnlyWallsOnTheCollisionMaskStopIt) {
    struct Case {
        int wallLayer;
        float expectedX;
    };
    // The wall is 1 unit thick around x 3, so its near face is at 2.5 and a sphere of radius 1
    // stops at 1.5. Off the mask, the full 150 × 0.02 = 3 units are covered.
    const Case cases[] = {{kWallLayer, 1.5f}, {kOtherLayer, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallLayer);
        engine::BoxCollider* wall = Wall(Vector3(3.0f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 10.0f), c.wallLayer);
        Games::PlayerController* pusher = PlayingPusher();
        Stroke(kCenter, Vector2(150.0f, 0.0f));
        EXPECT_NEAR(pusher->targetPosition.x, c.expectedX, 0.05f);
        sim->TouchUp(kCenter);
        sim->RunFrames(1);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
        // The wall has to go too, or the first case's wall would still block the second.
        engine::Object::DestroyImmediate(&wall->sceneObject());
    }
}

TEST_F(PlayerControllerMoveTest, TheBodyFollowsTheTargetSmoothly) {
    Games::PlayerController* pusher = PlayingPusher();
    Stroke(kCenter, Vector2(100.0f, 0.0f));
    // Stroke ends right after the step that consumes the move, so the body has taken a single
    // smoothed step towards x 2.
    const float afterOneStep = pusher->rigidbody->position().x;
    EXPECT_GT(afterOneStep, 0.0f);
    EXPECT_LT(afterOneStep, 0.5f);
    sim->RunSeconds(3.0);
    EXPECT_NEAR(pusher->rigidbody->position().x, 2.0f, 0.01f);
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 0.01f);
}

}  // namespace
}  // namespace PusherTests
