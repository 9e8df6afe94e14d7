/*
 * Runs a zombie through physics steps and checks when it stands, where it heads and how it takes a
 * push. Nearly every test builds its scene with Zombie, which joins a convoy transform, a sphere
 * body and an animator to the component and keeps pointers to them. The test then sets visibility
 * or velocity, runs frames and reads the results from the body and the animator. One test uses the
 * running level's convoy instead, to cover the ordinary lookup.
 */
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "convoys/Convoy.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Log.h"
#include "gameplay-utils/ZombiMovement.h"
#include "levels/LevelSceneDefault.h"

namespace Utils::testing {
namespace {

/// A zombie whose convoy is a stand-in transform instead of the running level's.
class ZombiNearConvoy : public ZombiMovement {
public:
    // May be null, which plays the case of having no convoy; ConvoyTransform passes the pointer on
    // as it is.
    engine::Ref<engine::Transform> convoy;

protected:
    const engine::Transform* ConvoyTransform() const override { return convoy.Get(); }
};

/// One zombie at the origin, facing `facing` (Euler degrees), with a stand-in convoy at `convoyAt`.
class ZombiMovementTest : public SceneryFixture {
protected:
    // Each call overwrites convoy, body and animator, so after a second call they belong to the
    // newest zombie. The default facing of 180 degrees about y already looks along −z, the way it
    // walks.
    ZombiNearConvoy* Zombie(const engine::Vector3& convoyAt, const engine::Vector3& facing = {0.0f, 180.0f, 0.0f}) {
        convoy = &engine::SceneObject::Create("Convoy")->transform();
        convoy->SetPosition(convoyAt);
        engine::SceneObject* object = engine::SceneObject::Create("Zombie");
        object->transform().SetEulerAngles(facing);
        body = Body(*object);
        animator = Animated(*object);
        auto* zombie = object->AddComponent<ZombiNearConvoy>();
        zombie->rigidbody = body;
        zombie->animator = animator;
        zombie->convoy = convoy;
        return zombie;
    }

    engine::Vector3 Position() const { return body->position(); }
    float Speed() const { return animator->GetFloat("Speed"); }
    // Leaves out the vertical part, so that a fall does not count as a push.
    static float Horizontal(const engine::Vector3& v) { return engine::Vector3(v.x, 0.0f, v.z).magnitude(); }

    engine::Transform* convoy = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(ZombiMovementTest, NeverSeenStandsAndItsSpeedSettlesAtZero) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -20.0f});
    // Starts away from zero so that the animator's speed has to settle during the four seconds
    // that follow.
    zombie->moveSpeed = 1.0f;  // as if it had been walking
    sim.RunFrames(200);
    EXPECT_EQ(Position(), engine::Vector3::zero());
    EXPECT_NEAR(Speed(), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(zombie->moveSpeedTarget, 0.0f);
}

TEST_F(ZombiMovementTest, SeenItWalksAtItsSpeedAndTheAnimationFollows) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -100.0f});
    zombie->SetBecomeVisible(true);
    // Three seconds let it reach full speed first; measured from the start, the distance would
    // come out short.
    sim.RunFrames(150);
    const float before = Position().z;
    sim.RunFrames(50);
    EXPECT_NEAR(before - Position().z, 3.0f, 0.05f) << "one second at speedMovement 3 along −z";
    EXPECT_NEAR(Speed(), 1.0f, 0.05f) << "1 means walking at speedMovement";
    EXPECT_NEAR(body->transform().forward().z, -1.0f, 1e-3f) << "it faces where it walks";
}

TEST_F(ZombiMovementTest, PushedItStandsUntilTheDampedPushIsBelowATenthThenWalksOn) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -100.0f});
    zombie->SetBecomeVisible(true);
    sim.RunFrames(100);
    // The push goes along x and the walk along −z, so z alone tells whether it walked and x how
    // far the push carried it.
    body->SetVelocity({5.0f, 0.0f, 0.0f});
    int standingSteps = 0;
    bool walkedAgain = false;
    for (int step = 0; step < 100 && !walkedAgain; ++step) {
        const float zBefore = Position().z;
        sim.RunFrames(1);
        // The margin ignores rounding and is tiny beside the 0.06 units of a step at full speed (3
        // × 0.02).
        const bool walked = Position().z < zBefore - 1e-4f;
        const float push = Horizontal(body->velocity());
        if (walked) {
            EXPECT_LT(push, 0.1f) << "walked at step " << step << " while still pushed";
            walkedAgain = true;
        } else {
            EXPECT_GE(push, 0.1f) << "stood at step " << step << " though the push was over";
            ++standingSteps;
        }
    }
    EXPECT_TRUE(walkedAgain);
    // A critically damped 5 units/s over 0.25 s falls below 0.1 after roughly 0.6 s.
    EXPECT_GT(standingSteps * kStep, 0.3f);
    // Together the two limits allow roughly 15 to 60 steps of 0.02 s.
    EXPECT_LT(standingSteps * kStep, 1.2f);
    EXPECT_GT(Position().x, 0.5f) << "the push itself moved it";
}

// The convoys stand about 1000 units away, so the at most nine units walked in 150 frames hardly
// change their bearing. For example, (600, 0, -800) has length 1000 and gives the heading (0.6, 0,
// -0.8).
struct HeadingCase {
    const char* what;
    engine::Vector3 convoyAt;
    engine::Vector3 heading;
};

class ZombiHeading : public ZombiMovementTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(ZombiHeading, WalksToAConvoyClearlyBehindItAlongMinusZElseStraightAlongMinusZ) {
    // It starts out facing the opposite way, so the heading has to come from turning and not from
    // the initial pose.
    ZombiNearConvoy* zombie = Zombie(GetParam().convoyAt, {0.0f, 0.0f, 0.0f});  // facing +z at first
    zombie->SetBecomeVisible(true);
    sim.RunFrames(150);
    const engine::Vector3 expected = GetParam().heading.normalized();
    EXPECT_NEAR(zombie->direction.x, expected.x, 0.02f) << GetParam().what;
    EXPECT_NEAR(zombie->direction.z, expected.z, 0.02f) << GetParam().what;
    const engine::Vector3 before = Position();
    sim.RunFrames(10);
    EXPECT_LT(Position().z, before.z) << GetParam().what << ": it makes way along −z";
}

// For the convoy nearly abeam, −z makes up only about 0.1 of the direction (100 of 1005), so it is
// ignored just like one on the +z side. With a share of 0.8, the third is followed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZombiHeading,
    ::testing::Values(HeadingCase{"convoy on the +z side", {0.0f, 0.0f, 1000.0f}, {0.0f, 0.0f, -1.0f}},
                      HeadingCase{"convoy nearly abeam", {1000.0f, 0.0f, -100.0f}, {0.0f, 0.0f, -1.0f}},
                      HeadingCase{"convoy behind and to the side", {600.0f, 0.0f, -800.0f}, {0.6f, 0.0f, -0.8f}},
                      HeadingCase{"convoy straight behind", {0.0f, 0.0f, -1000.0f}, {0.0f, 0.0f, -1.0f}}),
    [](const ::testing::TestParamInfo<HeadingCase>& tested) { return "Case" + std::to_string(tested.index); });

TEST_F(ZombiMovementTest, FallingOffALedgeKeepsTheFallingSpeed) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -100.0f});
    zombie->SetBecomeVisible(true);
    sim.RunFrames(1);
    body->SetVelocity({2.0f, -5.0f, 0.0f});
    sim.RunFrames(5);
    EXPECT_FLOAT_EQ(body->velocity().y, -5.0f) << "only the weightless body's own fall is left";
    // Five steps are 0.1 s: long enough for the sideways damping to show, too short for it to
    // finish.
    EXPECT_LT(body->velocity().x, 2.0f);
    EXPECT_GT(body->velocity().x, 0.0f);
}

TEST_F(ZombiMovementTest, UnseenAtRestOnTheGroundItsBodyFallsAsleep) {
    // A sleeping body has its velocity cleared by the physics world; one kept awake every step
    // still carries the small remains of gravity and contact.
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    // With a height of 1 this puts the top of the box at y = 0. The sphere starts at the origin,
    // half sunk into it, and has to be pushed out until its centre rests at 0.5.
    ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 1.0f, 20.0f});
    Zombie({0.0f, 0.0f, -20.0f});
    // Body turns gravity off, and without it nothing would hold the zombie against the ground.
    body->SetUseGravity(true);
    sim.RunFrames(250);  // five seconds: settled, then still for longer than a body takes to sleep
    EXPECT_EQ(body->velocity(), engine::Vector3::zero());
    EXPECT_NEAR(Position().y, 0.5f, 0.05f) << "it rests on the ground";
}

TEST_F(SceneryFixture, ZombieHeadsForTheRunningLevelsConvoy) {
    // A level root that only registers itself (switched off, it never starts its own road) and a
    // convoy that never wakes: only where it stands matters.
    engine::SceneObject* convoyObject = engine::SceneObject::Create("Convoy");
    convoyObject->SetActive(false);
    auto* convoy = convoyObject->AddComponent<Convoys::Convoy>();
    // Seen from the origin this is 500 units away, in the direction (0.6, 0, -0.8).
    convoyObject->transform().SetPosition({300.0f, 0.0f, -400.0f});
    engine::SceneObject* levelObject = engine::SceneObject::Create("Level");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<Levels::LevelSceneDefault>();
    level->SetEnabled(false);
    level->convoy = convoy;
    // The component is disabled before its object becomes active, so it registers as the instance
    // without starting. The assertion below makes sure of this before the zombie depends on it.
    levelObject->SetActive(true);
    ASSERT_EQ((Levels::Level<Levels::LevelSceneDefault>::Instance()), level);

    engine::SceneObject* object = engine::SceneObject::Create("Zombie");
    auto* zombie = object->AddComponent<ZombiMovement>();
    zombie->rigidbody = Body(*object);
    zombie->SetBecomeVisible(true);
    sim.RunFrames(150);
    EXPECT_NEAR(zombie->direction.x, 0.6f, 0.02f);
    EXPECT_NEAR(zombie->direction.z, -0.8f, 0.02f);

    // The convoy object itself stays in the scene; only the way to it through the level is gone.
    // The position is read before the next frame, so the zombie has to stop at once, without
    // slowing down over a distance.
    engine::Object::DestroyImmediate(levelObject);
    const engine::Vector3 standing = zombie->rigidbody->position();
    sim.RunFrames(10);
    EXPECT_EQ(zombie->rigidbody->position(), standing) << "no level, no convoy to walk to";
}

TEST_F(ZombiMovementTest, WithoutAConvoyASeenZombieStands) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -20.0f});
    zombie->convoy = nullptr;
    // It is seen, so the missing convoy is the only thing left to keep it standing.
    zombie->SetBecomeVisible(true);
    sim.RunFrames(50);
    EXPECT_EQ(Position(), engine::Vector3::zero());
}

TEST_F(ZombiMovementTest, FirstFrameGivesTheWalkCycleARandomPhase) {
    Zombie({0.0f, 0.0f, -20.0f});
    // Kept here because the second call to Zombie replaces the member.
    engine::Animator* first = animator;
    Zombie({0.0f, 0.0f, -20.0f});
    sim.RunFrames(1);
    const float a = first->GetFloat("CycleOffset");
    const float b = animator->GetFloat("CycleOffset");
    EXPECT_GE(a, 0.0f);
    EXPECT_LE(a, 1.0f);
    EXPECT_GE(b, 0.0f);
    EXPECT_LE(b, 1.0f);
    // One value within the range could still be a constant, such as the parameter's default of 0;
    // two that differ show that each zombie draws its own.
    EXPECT_NE(a, b);
}

TEST_F(ZombiMovementTest, MissingBodyIsReportedAndNothingElseHappens) {
    ZombiNearConvoy* zombie = Zombie({0.0f, 0.0f, -20.0f});
    // Only the zombie loses the body. The fixture's own pointer stays valid, so Position can still
    // be read at the end.
    zombie->rigidbody = nullptr;
    zombie->SetBecomeVisible(true);
    engine::LogCapture log;
    sim.RunFrames(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ZombiMovement on \"Zombie\": no rigidbody"), 1u);
    EXPECT_EQ(Position(), engine::Vector3::zero());
}

}  // namespace
}  // namespace Utils::testing
