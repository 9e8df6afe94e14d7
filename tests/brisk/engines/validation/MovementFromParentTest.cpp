#include <gtest/gtest.h>

#include "brisk/engines/validation/Physics.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "ValidationScene.h"

namespace {

using BriskEngines::Physics;
using validation_test::ExpectNear;
using engine::Quaternion;
using engine::Vector3;

class MovementFromParentTest : public ::testing::Test {
protected:
    engine::Transform& Place(Vector3 position, Quaternion rotation) {
        engine::Transform& transform = engine::SceneObject::Create()->transform();
        transform.SetPositionAndRotation(position, rotation);
        return transform;
    }
    engine::Simulation simulation;
};

TEST_F(MovementFromParentTest, ChildIsCarriedAroundTheParentsTurnAndShift) {
    // The parent stood at the origin and has since turned 90° about up and moved 2 along z; the
    // child stood 1 to its right, so it ends 1 behind the parent's new place: (0, 0, 1).
    const engine::Transform& parent = Place({0.0f, 0.0f, 2.0f}, Quaternion::AngleAxis(90.0f, Vector3::up()));
    const engine::Transform& child = Place({1.0f, 0.0f, 0.0f}, Quaternion::identity());

    Vector3 movement;
    Quaternion turn;
    Physics::MovementFromParent(child, parent, Vector3::zero(), Quaternion::identity(), movement, turn);
    ExpectNear(child.position() + movement, {0.0f, 0.0f, 1.0f}, 1e-5f);
    EXPECT_TRUE(Quaternion::Approximately(turn, Quaternion::AngleAxis(90.0f, Vector3::up())));
}

TEST_F(MovementFromParentTest, TurnIsExpressedInTheChildsOwnFrame) {
    const Quaternion parentBefore = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    const Quaternion parentNow = Quaternion::Euler(10.0f, 75.0f, 0.0f);
    const engine::Transform& parent = Place({3.0f, 1.0f, -2.0f}, parentNow);
    const engine::Transform& child = Place({4.0f, 1.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 90.0f));

    Vector3 movement;
    Quaternion turn;
    Physics::MovementFromParent(child, parent, {3.0f, 1.0f, -2.0f}, parentBefore, movement, turn);

    // Applied on the right of the child's rotation, the turn gives the parent's world turn.
    const Quaternion worldTurn = parentNow * Quaternion::Inverse(parentBefore);
    EXPECT_TRUE(Quaternion::Approximately(child.rotation() * turn, worldTurn * child.rotation(), 1e-2f));
    // A parent that only turned in place swings the child about itself, keeping its distance.
    ExpectNear(child.position() + movement, Vector3{3.0f, 1.0f, -2.0f} + worldTurn * Vector3{1.0f, 0.0f, 2.0f}, 1e-5f);
    EXPECT_FALSE(Quaternion::Approximately(turn, worldTurn, 1.0f)) << "the local turn differs from the world one here";
}

TEST_F(MovementFromParentTest, ParentThatHasNotMovedGivesNothing) {
    const Quaternion rotation = Quaternion::Euler(0.0f, 45.0f, 0.0f);
    const engine::Transform& parent = Place({1.0f, 2.0f, 3.0f}, rotation);
    const engine::Transform& child = Place({5.0f, 0.0f, 1.0f}, Quaternion::Euler(20.0f, 0.0f, 0.0f));

    Vector3 movement{9.0f, 9.0f, 9.0f};
    Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
    Physics::MovementFromParent(child, parent, {1.0f, 2.0f, 3.0f}, rotation, movement, turn);
    ExpectNear(movement, Vector3::zero(), 1e-5f);
    EXPECT_TRUE(Quaternion::Approximately(turn, Quaternion::identity()));
}

}  // namespace
