/*
 * Blows up single vehicles outside a convoy and follows the pieces: the body and the obstacles
 * caught in the blast each fly off on a tween and are switched off when they land. The plain
 * flight fixes duration, distance and height, which leaves the direction as the one thing to vary,
 * so end positions can be checked exactly. The last test repeats a full explosion with a camera
 * shake and counts its allocations.
 */
#include "../../engine/routines/AllocationCounter.h"
#include "ConvoyFixture.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace ConvoyTesting {
namespace {

/// A flight with no randomness but its direction: straight out by exactly one unit, no height, no
/// offsets, one second long.
constexpr const char* kPlainFlight = R"(, "explosionDurationRange": [1, 1], "randomStartRange": [0, 0], "randomEndRange": [0, 0],
    "randomDirectionAngleRange": [0, 0], "randomDistanceRange": [1, 1],
    "explosionMoveDirection": {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1},
                                        {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})";

class VehiculeExplosionTest : public ConvoyFixture {
protected:
    VehiculeExplosionTest() {
        WriteVehicule("Plain", 2.0f, kPlainFlight);
        LoadSettings({"Plain"}, 1, 3);
    }

    // Places a vehicle directly from its template, with no convoy around it. The template must
    // have been written before; the result is null if no copy was made or the copy has no vehicle
    // component.
    Vehicule* CreateVehicule(const Vector3& position, const std::string& name = "Plain") const {
        engine::SceneObject* copy = engine::Instantiate(engine::Templates::Load("vehicules/" + name), position, engine::Quaternion::identity());
        return copy ? copy->GetComponent<Vehicule>() : nullptr;
    }
};

TEST_F(VehiculeExplosionTest, BodyAtTheCentreFliesOffInARandomHorizontalDirectionThenGoesOff) {
    std::vector<Vector3> offsets;
    for (const unsigned seed : {1u, 2u, 3u}) {
        // A new vehicle for every seed, as the previous one has already gone off and its body is
        // switched off.
        Vehicule* vehicule = CreateVehicule({5.0f, 0.0f, 5.0f});
        ASSERT_NE(vehicule, nullptr);
        engine::Transform* body = vehicule->visualTransform.Get();
        // Seeded right before the blast, so random numbers drawn while the vehicle was created
        // cannot shift the direction.
        engine::Random::InitState(seed);
        vehicule->Explode(nullptr);
        EXPECT_TRUE(vehicule->HasExploded());
        // The flight lasts exactly one second; the extra tenth lets the landing happen before the
        // checks.
        sim.RunSeconds(1.1);

        const Vector3 offset = body->position() - Vector3(5.0f, 0.0f, 5.0f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << "seed " << seed;
        // The distance range is [1, 1] and the move curve ends at 1, so the body lands one unit
        // away whatever its direction.
        EXPECT_NEAR(offset.magnitude(), 1.0f, 1e-3f) << "seed " << seed;
        EXPECT_NEAR(body->localScale().magnitude(), 0.0f, 1e-4f) << "shrunk by the default scale curve";
        EXPECT_FALSE(body->sceneObject().activeSelf()) << "switched off once landed";
        // Exploding is not a state of its own: HasExploded tells it, while the state stays as it
        // was.
        EXPECT_EQ(vehicule->State(), Vehicule::States::InGame);
        offsets.push_back(offset);
    }
    // Different seeds must give different directions; a fixed one would still pass the checks
    // inside the loop.
    EXPECT_GT((offsets[0] - offsets[1]).magnitude(), 1e-2f);
    EXPECT_GT((offsets[1] - offsets[2]).magnitude(), 1e-2f);
}

TEST_F(VehiculeExplosionTest, PieceOffTheCentreFliesAwayFromIt) {
    Vehicule* vehicule = CreateVehicule({0.0f, 0.0f, 0.0f});
    // Raised by half a unit to show that the flight stays level: a direction taken straight from
    // the vehicle's origin would lift it by about 0.24, yet y must not change.
    Obstacle* obstacle = CreateObstacle({0.0f, 0.5f, 2.0f});
    sim.RunFrames(1);
    vehicule->Explode(nullptr);
    sim.RunSeconds(1.1);
    const Vector3 offset = obstacle->transform().position() - Vector3(0.0f, 0.5f, 2.0f);
    EXPECT_NEAR(offset.x, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-3f);
    EXPECT_NEAR(offset.z, 1.0f, 1e-3f) << "straight away from the explosion centre";
}

TEST_F(VehiculeExplosionTest, ObstaclesInTheRadiusAreDisarmedAndEachPieceGetsOneFlight) {
    Vehicule* vehicule = CreateVehicule({0.0f, 0.0f, 0.0f});
    // Found through its solid collider and its trigger, and also the one that hit.
    Obstacle* hitter = CreateObstacle({0.0f, 0.0f, 1.5f}, "Hitter");
    Obstacle* near = CreateObstacle({2.0f, 0.0f, 0.0f}, "Near");
    Obstacle* far = CreateObstacle({6.0f, 0.0f, 0.0f}, "Far");
    sim.RunFrames(1);

    vehicule->Explode(hitter);
    // The hitter can be found three ways and the near obstacle two, so a flight per find would
    // make 1 + 3 + 2 = 6 instead of 3.
    EXPECT_EQ(engine::Tweens::ActiveTweenCount(), 3) << "body, hitter and near obstacle: one flight each";
    for (Obstacle* caught : {hitter, near}) {
        EXPECT_TRUE(caught->rigidbody->isKinematic()) << caught->name();
        EXPECT_FALSE(caught->rigidbody->detectCollisions()) << caught->name();
        EXPECT_FALSE(caught->GetInteractable()->interactableTrigger->activeSelf()) << caught->name();
    }
    // Beyond the blast an obstacle keeps its physics and its armed trigger, not just its place.
    EXPECT_FALSE(far->rigidbody->isKinematic());
    EXPECT_TRUE(far->GetInteractable()->interactableTrigger->activeSelf());

    sim.RunSeconds(1.1);
    EXPECT_FALSE(hitter->sceneObject().activeSelf());
    EXPECT_FALSE(near->sceneObject().activeSelf());
    EXPECT_TRUE(far->sceneObject().activeSelf());
}

TEST_F(VehiculeExplosionTest, AnExplosionAfterTheFirstAllocatesNothing) {
    using TarvoTools::CameraManager::CameraManager;
    content.WriteAsset("cameras/Bang", R"({"type": "TarvoTools::CameraManager::Shake", "moveExtent": [0.2, 0.2, 0],
        "speed": 20, "duration": 0.5})");
    WriteVehicule("Shaking", 2.0f, std::string(kPlainFlight) + R"(, "explodeShake": {"asset": "cameras/Bang"})");
    // The shake needs a camera manager in the scene; the checks below read the manager's static
    // list of shakes.
    engine::SceneObject::Create("Main Camera")->AddComponent<CameraManager>();
    // A vehicle blown up by the obstacle beside it, with the shake, the flights and their landing.
    const auto explode = [&](float x) {
        Vehicule* vehicule = CreateVehicule({x, 0.0f, 0.0f}, "Shaking");
        Obstacle* hitter = CreateObstacle({x + 1.5f, 0.0f, 0.0f});
        sim.RunFrames(1);
        // Counting starts once both objects exist and have had a frame. Whatever is added between
        // the two readings is counted too, including the checks.
        const std::size_t before = engine::testing::AllocationCount();
        vehicule->Explode(hitter);
        EXPECT_EQ(CameraManager::shakes.size(), 1u);
        EXPECT_EQ(engine::Tweens::ActiveTweenCount(), 2) << "the body and the hitter fly";
        // Long enough for the half-second shake and the one-second flight to finish, so their
        // clean-up falls inside the count.
        sim.RunSeconds(1.1);
        EXPECT_TRUE(CameraManager::shakes.empty()) << "the shake is over";
        EXPECT_FALSE(hitter->sceneObject().activeSelf()) << "the hitter landed";
        return engine::testing::AllocationCount() - before;
    };
    // The first explosion may allocate and its count is dropped. The second takes place 20 units
    // away, out of reach of what the first left behind.
    explode(0.0f);
    const std::size_t allocations = explode(20.0f);
    // Skipped only here, after both explosions, so the checks on shake, flights and landing hold
    // even without a counter.
    if (!engine::testing::AllocationCountingActive()) GTEST_SKIP() << "another operator new replacement is in charge";
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace ConvoyTesting
