// The convoy's moments as content wires them: a vehicle destroyed by a hit and an obstacle caught in
// its blast raise their events once, and the calls content hangs on them run.
#include "../HapticPulses.h"
#include "ConvoyFixture.h"
#include "engine/services/LocalHaptics.h"
#include "gameplay-utils/HapticManager.h"

namespace ConvoyTesting {
namespace {

using engine::services::HapticKind;
using engine::services::LocalHaptics;

/// A convoy of two vehicles whose template wires `onExplode` to a heavy pulse of the haptic manager,
/// as the shipped templates do, with two obstacles just ahead of the leader.
class ExplosionEventsTest : public ConvoyFixture {
protected:
    ExplosionEventsTest() {
        WriteVehicule("Wired", 2.0f,
                      R"(, "onExplode": [{"target": {"instance": "Utils::HapticManager"}, "call": "HeavyImpact"}])");
        LoadSettings({"Wired"}, 2, 3);
    }
};

TEST_F(ExplosionEventsTest, EachDestroyedVehicleRaisesOnExplodeOnceAfterItsBlastHasThrownThePieces) {
    Convoy* convoy = CreateConvoyOnTrack(10.0f);
    Obstacle* first = CreateObstacle({0.0f, 0.0f, 10.5f}, "First");
    Obstacle* second = CreateObstacle({0.4f, 0.0f, 10.5f}, "Second");
    sim.RunSeconds(0.6);  // the column in place, and past the hit buffer of the start
    Vehicule* front = Live(*convoy).front();
    std::vector<bool> caughtWhenRaised;
    front->onExplode.AddListener([&] { caughtWhenRaised.push_back(first->HasExploded() && second->HasExploded()); });

    // Both obstacles reach the convoy in the same step: one hit, one vehicle, one bang.
    convoy->GetHit(first);
    convoy->GetHit(second);
    EXPECT_EQ(caughtWhenRaised, std::vector<bool>{true}) << "raised once, with the blast already resolved";
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::HeavyImpact), 1);

    sim.RunSeconds(0.6);  // past the hit buffer: the next vehicle goes too
    convoy->GetHit(CreateObstacle({0.0f, 0.0f, 13.5f}, "Third"));
    EXPECT_EQ(convoy->Life(), 0);
    EXPECT_EQ(GameTesting::HapticPulses(HapticKind::HeavyImpact), 2);
    EXPECT_EQ(caughtWhenRaised.size(), 1u) << "the first vehicle raised nothing more";
}

TEST_F(ExplosionEventsTest, AnObstacleCaughtThroughTwoCollidersRaisesOnExplodeOnce) {
    Convoy* convoy = CreateConvoyOnTrack(10.0f);
    Obstacle* caught = CreateObstacle({1.0f, 0.0f, 8.0f}, "Caught");  // its sphere and trigger both in the blast
    Obstacle* far = CreateObstacle({8.0f, 0.0f, 8.0f}, "Far");
    int caughtRaised = 0;
    int farRaised = 0;
    caught->onExplode.AddListener([&] { ++caughtRaised; });
    far->onExplode.AddListener([&] { ++farRaised; });
    sim.RunFrames(1);

    Live(*convoy).front()->Explode(nullptr);
    EXPECT_EQ(caughtRaised, 1);
    EXPECT_EQ(farRaised, 0);
    caught->Explode();  // a second blast finds the wreck again
    EXPECT_EQ(caughtRaised, 1) << "it flies away only once";
}

}  // namespace
}  // namespace ConvoyTesting
