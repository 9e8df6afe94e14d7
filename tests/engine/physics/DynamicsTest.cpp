#include <array>
#include <cmath>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

namespace engine::physicstest {
namespace {

class PhysicsDynamicsTest : public PhysicsTest {
protected:
    static Rigidbody* DynamicBox(const Vector3& position, int layer = 0) {
        BoxCollider* box = Box(position, Vector3::one(), layer);
        return box->sceneObject().AddComponent<Rigidbody>();
    }
};

TEST_F(PhysicsDynamicsTest, BoxFallsAndRestsOnTheGround) {
    Ground();
    Rigidbody* body = DynamicBox({0, 3, 0});
    Step(10);
    EXPECT_LT(body->transform().position().y, 3.0f);
    EXPECT_LT(body->velocity().y, 0.0f);
    Step(150);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
}

TEST_F(PhysicsDynamicsTest, ASphereComesToRestOnTopOfABoxFromAboveOrFromInside) {
    // Which of the two is made first decides the order of the pair, and so which side of the
    // sphere/box contact is which; a centre inside the box has to come out through the near face.
    struct Case {
        const char* name;
        bool boxFirst;
        float startHeight;
    };
    for (const Case& c : {Case{"from above, box first", true, 2.5f}, Case{"from above, sphere first", false, 2.5f},
                          Case{"centre inside, box first", true, 0.9f},
                          Case{"centre inside, sphere first", false, 0.9f}}) {
        SCOPED_TRACE(c.name);
        simulation_.reset();
        simulation_ = std::make_unique<Simulation>();
        SphereCollider* sphere = nullptr;
        if (!c.boxFirst) sphere = Sphere({0.3f, c.startHeight, -0.2f}, 0.25f);
        Box({0, 0.5f, 0}, {2, 1, 2});
        if (c.boxFirst) sphere = Sphere({0.3f, c.startHeight, -0.2f}, 0.25f);
        Rigidbody* body = sphere->sceneObject().AddComponent<Rigidbody>();
        Step(200);
        ExpectNear(body->transform().position(), {0.3f, 1.25f, -0.2f}, 0.02f);
        EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    }
}

TEST_F(PhysicsDynamicsTest, ABodyWithOneOffsetColliderTurnsAboutTheColliderAndReportsItsPivot) {
    // A crate whose pivot is at its bottom: the box sits half a unit above the object's origin.
    BoxCollider* box = Box({2, 0, 0});
    box->SetCenter({0, 0.5f, 0});
    Rigidbody* body = box->sceneObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    Step(1);
    ExpectNear(body->position(), {2, 0, 0});  // the body reads as its transform, not its shape
    body->SetAngularVelocity({0, 0, 90});  // a quarter turn a second about world z
    Step(50);
    const Transform& t = body->transform();
    ExpectNear(t.TransformPoint(box->center()), {2, 0.5f, 0}, 0.02f);  // the box's centre stayed put
    ExpectNear(t.position(), {2.5f, 0.5f, 0}, 0.02f);                  // the pivot swung round it
    ExpectNear(body->position(), t.position(), 1e-4f);

    body->SetPosition({0, 3, 0});  // a teleport moves the pivot there, the shape with it
    Step(1);
    EXPECT_NEAR(t.position().y, 3.0f, 0.05f);
}

TEST_F(PhysicsDynamicsTest, ABodyAsleepOnStaticGroundStaysPutAndWakesWhenHit) {
    Box({0, -0.5f, 0}, {20, 1, 20});  // static ground: a collider without a body
    Rigidbody* resting = DynamicBox({0, 0.5f, 0});
    Step(300);  // six seconds: long enough to fall asleep
    ExpectNear(resting->transform().position(), {0, 0.5f, 0}, 0.02f);
    Step(100);
    ExpectNear(resting->transform().position(), {0, 0.5f, 0}, 0.02f);

    // A box dropped on it wakes it, and once awake it still stands on the ground.
    Rigidbody* dropped = DynamicBox({0, 4.0f, 0});
    Step(200);
    ExpectNear(dropped->transform().position(), {0, 1.5f, 0}, 0.05f);
    ExpectNear(resting->transform().position(), {0, 0.5f, 0}, 0.05f);
}

// Code that keeps writing the velocity a body already has (zero, at rest) must not keep it awake:
// the body sleeps, and is seen to sleep when its ground goes (a sleeper is not woken by that).
// A velocity that differs wakes it.
TEST_F(PhysicsDynamicsTest, WritingTheVelocityABodyHasLetsItSleep) {
    BoxCollider* ground = Box({0, -0.5f, 0}, {20, 1, 20});
    Rigidbody* resting = DynamicBox({0, 0.5f, 0});
    for (int i = 0; i < 300; ++i) {
        resting->SetVelocity(Vector3::zero());
        resting->SetAngularVelocity(Vector3::zero());
        Step(1);
    }
    ground->sceneObject().SetActive(false);
    Step(50);
    ExpectNear(resting->transform().position(), {0, 0.5f, 0}, 0.02f);
    resting->SetVelocity({0, 0.1f, 0});
    Step(50);
    EXPECT_LT(resting->transform().position().y, 0.0f);
}

TEST_F(PhysicsDynamicsTest, KinematicSpherePushesADynamicBox) {
    Ground();
    Rigidbody* box = DynamicBox({0, 0.5f, 0});
    SphereCollider* pusher = Sphere({-2, 0.5f, 0}, 0.5f);
    auto* kinematic = pusher->sceneObject().AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Step(25);  // let the box settle
    const float startX = box->transform().position().x;
    Vector3 target = kinematic->position();
    for (int i = 0; i < 100; ++i) {
        target.x += 0.04f;  // 2 m/s
        kinematic->MovePosition(target);
        Step(1);
    }
    ExpectNear(kinematic->transform().position(), target, 1e-4f);
    EXPECT_NEAR(kinematic->velocity().x, 2.0f, 0.01f);
    // The sphere ended at x = 2; the box was shoved ahead of it and does not overlap it.
    EXPECT_GT(box->transform().position().x, startX + 2.5f);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(target, 0.45f, found, 1 << 0, QueryTriggerInteraction::Ignore), 1);
}

TEST_F(PhysicsDynamicsTest, IgnoredLayerPairsPassThrough) {
    Ground(8);
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_EQ(Physics::GetLayerCollisionMask(8) & (1 << 9), 0);
    Rigidbody* ghost = DynamicBox({0, 1, 0}, 9);
    Rigidbody* solid = DynamicBox({3, 1, 0}, 10);
    Step(50);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
    // A body moved onto an ignored layer at run time stops colliding too.
    solid->sceneObject().SetLayer(9);
    solid->SetVelocity({0, -1, 0});
    Step(50);
    EXPECT_LT(solid->transform().position().y, -1.0f);
}

TEST_F(PhysicsDynamicsTest, TriggersAndSwitchedOffBodiesDoNotBlock) {
    BoxCollider* trigger = Box({0, 0, 0}, {10, 1, 10});
    trigger->SetIsTrigger(true);
    Rigidbody* falling = DynamicBox({0, 3, 0});
    BoxCollider* floor = Box({5, 0, 0}, {4, 1, 4});
    Rigidbody* exploded = DynamicBox({5, 2, 0});
    exploded->SetIsKinematic(true);
    exploded->SetDetectCollisions(false);
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({5, 2, 0}, 0.3f, found), 0);
    Step(60);
    EXPECT_LT(falling->transform().position().y, -1.0f);
    EXPECT_FLOAT_EQ(exploded->transform().position().y, 2.0f);  // kinematic: gravity does not move it
    (void)floor;
}

TEST_F(PhysicsDynamicsTest, BodySettingsShapeTheMotion) {
    Rigidbody* floating = DynamicBox({0, 5, 0});
    floating->SetUseGravity(false);
    Rigidbody* sliding = DynamicBox({5, 5, 0});
    sliding->SetConstraints(FreezePositionY | FreezeRotation);
    sliding->SetVelocity({1, 0, 0});
    Rigidbody* dragged = DynamicBox({10, 5, 0});
    dragged->SetUseGravity(false);
    dragged->SetDrag(2.0f);
    dragged->SetVelocity({1, 0, 0});
    Step(50);
    ExpectNear(floating->transform().position(), {0, 5, 0});
    EXPECT_NEAR(sliding->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(sliding->transform().position().x, 6.0f, 0.02f);
    EXPECT_LT(dragged->velocity().x, 0.3f);
    EXPECT_GT(dragged->velocity().x, 0.05f);
}

TEST_F(PhysicsDynamicsTest, BadBodyValuesAreRefused) {
    Rigidbody* body = DynamicBox({0, 0, 0});
    body->SetMass(-2.0f);
    EXPECT_FLOAT_EQ(body->mass(), 1.0f);
    auto* capsule = body->sceneObject().AddComponent<CapsuleCollider>();
    capsule->SetDirection(3);
    EXPECT_EQ(capsule->direction(), 1);
    capsule->SetHeight(-1.0f);
    EXPECT_FLOAT_EQ(capsule->height(), 2.0f);
    auto* sphere = body->sceneObject().AddComponent<SphereCollider>();
    sphere->SetRadius(NAN);
    EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
}

TEST_F(PhysicsDynamicsTest, GravityComesFromTheWorld) {
    ExpectNear(Physics::gravity(), {0, -9.81f, 0});
    Physics::SetGravity({0, 0, 0});
    Rigidbody* body = DynamicBox({0, 5, 0});
    Step(20);
    ExpectNear(body->transform().position(), {0, 5, 0});
}

}  // namespace
}  // namespace engine::physicstest
