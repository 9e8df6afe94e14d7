/*
 * Drives a convoy into obstacles, or hits it directly through `GetHit`, and checks what a contact
 * costs: lives, the front vehicle and in the end the level. `StartConvoy` builds the convoy and
 * lets it run in, then a test creates obstacles and waits in `RunUntilHit`. Obstacles are placed
 * relative to `OnSplineDistance()`, so they have to be created after `StartConvoy` returns.
 */
#include <algorithm>

#include "ConvoyFixture.h"

namespace ConvoyTesting {
namespace {

/// A moving convoy of three vehicles of length 2 starting 10 units along a straight track, past the
/// first hit buffer of game time before anything reaches it.
class ConvoyHitTest : public ConvoyFixture {
protected:
    Convoy* StartConvoy(int explosionRadius = 3) {
        WriteVehicule("Two", 2.0f);
        LoadSettings({"Two"}, 3, explosionRadius);
        Convoy* convoy = CreateConvoyOnTrack(10.0f);
        convoy->SetIsMoving(true);
        sim.RunFrames(30);
        return convoy;
    }

    /// Runs frames until the convoy has lost a vehicle; false when it did not within `maxFrames`.
    bool RunUntilHit(const Convoy& convoy, int maxFrames = 200) {
        // The life at the time of the call is the baseline, so a hit that landed earlier does not
        // count and a convoy at zero can only time out.
        const int life = convoy.Life();
        return sim.RunUntil([&] { return convoy.Life() < life; }, maxFrames);
    }
};

TEST_F(ConvoyHitTest, TwoObstaclesInOneStepCostOneVehicule) {
    Convoy* convoy = StartConvoy();
    // Taken before the hit: a vehicle that is lost leaves `Vehicules()`, and the exploded one can
    // then only be reached through this list.
    const std::vector<Vehicule*> column = Live(*convoy);
    const float ahead = convoy->OnSplineDistance() + 3.0f;
    CreateObstacle({-0.4f, 0.0f, ahead}, "Left");
    CreateObstacle({0.4f, 0.0f, ahead}, "Right");

    ASSERT_TRUE(RunUntilHit(*convoy));
    EXPECT_EQ(convoy->Life(), 2);
    EXPECT_FLOAT_EQ(convoy->LifePercent(), 2.0f / 3.0f);
    EXPECT_TRUE(column[0]->HasExploded());
    EXPECT_FALSE(column[1]->HasExploded());
    ASSERT_EQ(convoy->Vehicules().size(), 2u);
    EXPECT_EQ(convoy->Vehicules()[0].Get(), column[1]) << "the second vehicle leads now";

    sim.RunSeconds(2.0);
    EXPECT_EQ(convoy->Life(), 2) << "both were disarmed by that one contact";
}

TEST_F(ConvoyHitTest, NextVehiculeCatchesUpAtOneAndAHalfTimesTheConvoySpeed) {
    Convoy* convoy = StartConvoy();
    CreateObstacle({0.0f, 0.0f, convoy->OnSplineDistance() + 3.0f});
    ASSERT_TRUE(RunUntilHit(*convoy));
    Vehicule* front = convoy->Vehicules()[0].Get();
    sim.RunFrames(1);

    float fastest = 0.0f;
    float slowest = 1e9f;
    // The frames have to cover both phases: the largest step comes from the catch-up, the smallest
    // from the steady drive after it. A run that ended before the gap was closed would leave
    // `slowest` too high.
    for (int frame = 0; frame < 100; ++frame) {
        const float before = front->Distance();
        sim.RunFrames(1);
        const float step = front->Distance() - before;
        fastest = std::max(fastest, step);
        slowest = std::min(slowest, step);
    }
    EXPECT_NEAR(fastest, 1.5f * kSpeed * kStep, 1e-4f) << "catching up, capped at maxSpeedFactor";
    EXPECT_NEAR(slowest, kSpeed * kStep, 1e-3f) << "then at the convoy's speed";
    // `Distance()` is that of the vehicle's middle. With a length of 2 its front is 1 further on,
    // so a leader at 40 means a vehicle at 39.
    EXPECT_NEAR(front->Distance(), convoy->OnSplineDistance() - 1.0f, 1e-3f) << "its front now at the leader";
}

TEST_F(ConvoyHitTest, ObstacleCaughtInTheExplosionCostsNothingAndNoLongerReacts) {
    Convoy* convoy = StartConvoy(6);
    // The hitter stands 3 units ahead and the second obstacle 6. The radius of 6 lets the blast at
    // the first reach the second.
    const float hitAt = convoy->OnSplineDistance() + 3.0f;
    CreateObstacle({0.0f, 0.0f, hitAt}, "Hitter");
    // Further along the road than the hit buffer covers, but inside the blast.
    Obstacle* caught = CreateObstacle({0.0f, 0.0f, hitAt + 3.0f}, "Caught");
    ASSERT_TRUE(RunUntilHit(*convoy));
    EXPECT_FALSE(caught->GetInteractable()->interactableTrigger->activeSelf());
    EXPECT_FALSE(caught->rigidbody->detectCollisions());

    // Keep it in the convoy's way instead of flying off: it must stay harmless.
    engine::Tweens::KillAll();
    sim.RunSeconds(2.0);
    EXPECT_GT(convoy->OnSplineDistance(), hitAt + 3.0f) << "the convoy drove past it";
    EXPECT_EQ(convoy->Life(), 2);
}

TEST_F(ConvoyHitTest, HitsAreIgnoredOnceNoVehiculeIsLeft) {
    Convoy* convoy = StartConvoy();
    // Four hits for three vehicles: life goes 3, 2, 1, 0, and the fourth call finds the column
    // empty.
    for (int hit = 0; hit < 4; ++hit) {
        convoy->GetHit(nullptr);
        sim.RunSeconds(0.6);
    }
    EXPECT_EQ(convoy->Life(), 0);
    EXPECT_FLOAT_EQ(convoy->LifePercent(), 0.0f);
    EXPECT_TRUE(convoy->Vehicules().empty());
    const float stopped = convoy->OnSplineDistance();
    sim.RunFrames(10);
    EXPECT_FLOAT_EQ(convoy->OnSplineDistance(), stopped) << "no vehicle left: the leader stops";
}

TEST_F(ConvoyHitTest, LosingTheLastVehiculeLosesTheLevelInPlay) {
    Convoy* convoy = StartConvoy();
    level->SwitchToState<Levels::LevelSceneDefault::Play>();
    for (int hit = 0; hit < 3; ++hit) {
        // Checked before each hit, so lives of 3, 2 and 1 are all shown to keep the level out of
        // `Lose`.
        EXPECT_EQ(dynamic_cast<Levels::LevelSceneDefault::Lose*>(level->CurrentState()), nullptr) << "hit " << hit;
        convoy->GetHit(nullptr);
        sim.RunSeconds(0.6);
    }
    EXPECT_NE(dynamic_cast<Levels::LevelSceneDefault::Lose*>(level->CurrentState()), nullptr);
}

}  // namespace
}  // namespace ConvoyTesting
