/*
 * Drives a convoy through an arrival and checks what contact sets off: one effect starts, another
 * stops, and the level receives the parking splines. The fixture assembles the arrival by hand on
 * a 40 unit track, with the convoy starting at 10. A recording module on the same object tells the
 * test when contact has happened and how often.
 */
#include "ConvoyFixture.h"
#include "RecordingModule.h"
#include "convoys/interactables/modules/Arrival.h"
#include "engine/render/ParticleSystem.h"

namespace ConvoyTesting {
namespace {

using Convoys::Interactables::Modules::Arrival;

/// An arrival 20 units along the track, its trigger object carrying two trigger spheres, with a
/// recording module after the arrival module.
class ArrivalTest : public ConvoyFixture {
protected:
    ArrivalTest() {
        WriteVehicule("Two", 2.0f);
        LoadSettings({"Two"}, 2);
        convoy = CreateConvoyOnTrack(10.0f, 40.0f);

        engine::SceneObject* object = engine::SceneObject::Create("Arrival");
        object->transform().SetPosition(Vector3(0.0f, 0.0f, 20.0f));
        // Inactive while it is put together, so the components only come alive once the trigger,
        // effects and splines have been assigned.
        object->SetActive(false);
        auto* interactable = object->AddComponent<Interactable>();
        arrival = object->AddComponent<Arrival>();
        recorder = object->AddComponent<RecordingModule>();
        engine::SceneObject* trigger = engine::SceneObject::Create("Trigger");
        trigger->transform().SetParent(&object->transform(), false);
        // Both spheres sit at the same distance along the track, so the convoy meets them
        // together. This is what puts the single reaction to the test.
        for (const float x : {-0.5f, 0.5f}) {
            auto* sensor = trigger->AddComponent<engine::SphereCollider>();
            sensor->SetCenter(Vector3(x, 0.0f, 0.0f));
            sensor->SetIsTrigger(true);
        }
        interactable->interactableTrigger = trigger;
        confetti = CreateEffect("Confetti", false);
        marker = CreateEffect("Marker", true);
        arrival->particleSystems.emplace_back(confetti);
        arrival->targetParticleSystem = marker;
        parking = engine::SceneObject::Create("Parking")->AddComponent<engine::Spline>();
        arrival->splines.emplace_back(parking);
        object->SetActive(true);
    }

    static engine::ParticleSystem* CreateEffect(const std::string& name, bool playOnAwake) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        // playOnAwake has to be set before the effect wakes, hence the detour through an inactive
        // object.
        object->SetActive(false);
        auto* effect = object->AddComponent<engine::ParticleSystem>();
        effect->playOnAwake = playOnAwake;
        object->SetActive(true);
        return effect;
    }

    Convoy* convoy = nullptr;
    Arrival* arrival = nullptr;
    RecordingModule* recorder = nullptr;
    engine::ParticleSystem* confetti = nullptr;
    engine::ParticleSystem* marker = nullptr;
    engine::Spline* parking = nullptr;
};

TEST_F(ArrivalTest, ReachingItCelebratesAndHandsTheLevelItsParkingPathsOnce) {
    // The list is static and outlives a test, so entries left by an earlier one would end the wait
    // below at once.
    RecordingModule::Reactions().clear();
    // The marker must be running first, or finding it stopped later would prove nothing.
    ASSERT_TRUE(marker->isEmitting());
    convoy->SetIsMoving(true);
    // The arrival lies 10 units ahead. At 5 units a second and 0.02 s a frame the convoy covers
    // 0.1 units a frame, so about 100 frames suffice and 200 leave room.
    ASSERT_TRUE(sim.RunUntil([&] { return !RecordingModule::Reactions().empty(); }, 200));

    EXPECT_EQ(recorder->lastConvoy, convoy);
    EXPECT_TRUE(confetti->isPlaying());
    EXPECT_FALSE(marker->isEmitting());
    EXPECT_EQ(&level->ArrivalSplines(), &arrival->splines) << "the level works on the arrival's own list";
    EXPECT_EQ(level->GetArrivalSpline(), parking);

    // At 5 units a second, three seconds add 15 units. From just short of 20 that carries the
    // convoy well past 25 but not to the end of the track at 40.
    sim.RunSeconds(3.0);
    EXPECT_EQ(RecordingModule::Reactions().size(), 1u) << "two trigger colliders, one contact, never again";
    EXPECT_GT(convoy->OnSplineDistance(), 25.0f) << "the convoy drove through";
}

}  // namespace
}  // namespace ConvoyTesting
