/*
 * Follows a convoy through its outro after the front vehicle has been destroyed. The fixture
 * builds the column, hits it once and leaves two vehicles in one piece; a test then adds parking
 * paths and sends the outro signal. The survivors drive to the end of the track, take a path from
 * the level's list, park and show their smiley. Paths have to be created before the outro starts,
 * because they are handed to the level at that moment.
 */
#include "ConvoyFixture.h"
#include "convoys/RunningLevel.h"
#include "engine/core/Log.h"
#include "engine/signals/Signals.h"

namespace ConvoyTesting {
namespace {

// Both curves run straight from 0 to 1, so alpha and scale end at exactly 1. The references point
// to the id "smiley", which the panel below must provide in the same template.
constexpr const char* kSmiley = R"(, "smileySprites": ["Happy"], "smileyImage": {"ref": "smiley", "component": "engine::Image"},
    "smileyCanvasGoup": {"ref": "smiley", "component": "engine::CanvasGroup"},
    "smileyAlphaCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]},
    "smileyScaleCurve": {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]})";
// Starts with a comma because it is spliced into the template behind existing JSON; its id has to
// match the references above.
constexpr const char* kSmileyPanel = R"(, {"id": "smiley", "name": "Smiley", "rectTransform": {},
    "components": [{"type": "engine::Image"}, {"type": "engine::CanvasGroup"}]})";

/// Three vehicles of length 2 on a 30-unit track, the front one blown up, then the outro.
class VehiculeOutroTest : public ConvoyFixture {
protected:
    VehiculeOutroTest() {
        WriteVehicule("Two", 2.0f, kSmiley, kSmileyPanel);
        LoadSettings({"Two"}, 3);
        convoy = CreateConvoyOnTrack(10.0f, 30.0f);
        // Kept from before the hit, so that column[0] still reaches the front vehicle once it has
        // exploded.
        column = Live(*convoy);
        convoy->SetIsMoving(true);
        // Lets the hit buffer at the start run out; a hit inside it would leave the front vehicle
        // whole.
        sim.RunSeconds(0.6);
        convoy->GetHit(nullptr);
        sim.RunFrames(1);
    }

    /// A parking path from `start` four units along +X.
    engine::Spline* CreateParking(const Vector3& start) {
        engine::SceneObject* object = engine::SceneObject::Create("Parking");
        object->transform().SetPosition(start);
        auto* path = object->AddComponent<engine::Spline>();
        // The points are relative to the object, so a path created at (10, 0, 30) ends at (14, 0,
        // 30).
        path->SetControlPoints({{Vector3(0.0f, 0.0f, 0.0f)}, {Vector3(4.0f, 0.0f, 0.0f)}});
        parkings.emplace_back(path);
        return path;
    }

    void StartOutro() {
        // The level must have the paths before the signal goes out, as the vehicles leave for them
        // in answer to it.
        level->SetArrivalSplines(parkings);
        engine::Signals::Get<Convoys::RunningLevel::OnOutroStart>().Dispatch();
    }

    bool RunUntilParked(int maxFrames = 600) {
        // Waits for the two survivors alone: the destroyed front vehicle stays in game and would
        // keep the wait from ending. The result is false if the frames run out first.
        return sim.RunUntil([&] { return column[1]->State() == Vehicule::States::OutroEnd && column[2]->State() == Vehicule::States::OutroEnd; },
                            maxFrames);
    }

    Convoy* convoy = nullptr;
    std::vector<Vehicule*> column;
    std::vector<engine::Ref<engine::Spline>> parkings;
};

TEST_F(VehiculeOutroTest, HitVehiculesStayBehindAndTheOthersParkOnTheirOwnPath) {
    engine::Spline* first = CreateParking({10.0f, 0.0f, 30.0f});
    engine::Spline* second = CreateParking({-10.0f, 0.0f, 30.0f});
    StartOutro();
    EXPECT_EQ(column[0]->State(), Vehicule::States::InGame) << "exploded: stays hidden in game";
    // Read straight after the signal with no frame in between, so the vehicles change state during
    // the dispatch itself.
    EXPECT_EQ(column[1]->State(), Vehicule::States::Outro);
    EXPECT_EQ(column[2]->State(), Vehicule::States::Outro);

    const float wreck = column[0]->Distance();
    const float before = column[1]->Distance();
    sim.RunFrames(1);
    // One step at the outro speed of 10 units per second.
    EXPECT_NEAR(column[1]->Distance() - before, 10.0f * kStep, 1e-4f) << "at the outro speed";

    ASSERT_TRUE(RunUntilParked());
    EXPECT_FLOAT_EQ(column[0]->Distance(), wreck);
    EXPECT_EQ(level->vehiculeArrived, 2) << "only the vehicles still in one piece arrive";
    EXPECT_TRUE(parkings.empty()) << "each took a path of its own";
    for (Vehicule* parked : {column[1], column[2]}) {
        const engine::Spline* path = parked->parkingSpline.Get();
        // Which survivor takes which path is left open; what counts is that the two differ, as
        // checked further down.
        ASSERT_TRUE(path == first || path == second);
        EXPECT_NEAR((parked->transform().position() - path->transform().TransformPoint(Vector3(4.0f, 0.0f, 0.0f))).magnitude(), 0.0f, 1e-3f)
            << "at the end of its path";
        // The path runs along +X while the track led to z = 30, so the vehicle must have turned.
        EXPECT_NEAR((parked->transform().forward() - Vector3::right()).magnitude(), 0.0f, 1e-3f) << "facing along it";
        EXPECT_TRUE(parked->smileyCanvasGoup->sceneObject().activeSelf());
        EXPECT_EQ(parked->smileyImage->sprite, "Happy");
    }
    EXPECT_NE(column[1]->parkingSpline.Get(), column[2]->parkingSpline.Get());
    EXPECT_FALSE(column[0]->smileyCanvasGoup->sceneObject().activeSelf());

    // A little more than the two seconds of the fade, so alpha and scale have reached the end of
    // their curves.
    sim.RunSeconds(2.1);
    EXPECT_NEAR(column[1]->smileyCanvasGoup->alpha, 1.0f, 1e-3f) << "faded in over 2 s";
    EXPECT_NEAR(column[1]->smileyCanvasGoup->transform().localScale().x, 1.0f, 1e-3f);
}

TEST_F(VehiculeOutroTest, VehiculeWithoutAParkingPathParksAtTheTrackEndAndStillArrives) {
    // One path for two arriving vehicles, so one of them has to go without.
    CreateParking({10.0f, 0.0f, 30.0f});
    engine::LogCapture log;
    StartOutro();
    ASSERT_TRUE(RunUntilParked());
    EXPECT_EQ(level->vehiculeArrived, 2);
    // Either survivor may have taken the path; the one with no parking spline is the one to check.
    const Vehicule* stranded = column[1]->parkingSpline ? column[2] : column[1];
    EXPECT_EQ(stranded->parkingSpline.Get(), nullptr);
    EXPECT_NEAR((stranded->transform().position() - Vector3(0.0f, 0.0f, 30.0f)).magnitude(), 0.0f, 1e-3f);
    EXPECT_TRUE(stranded->smileyCanvasGoup->sceneObject().activeSelf());
    // The missing path must be reported, but the number of messages is not fixed.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(VehiculeOutroTest, DisabledVehiculesDoNotHearTheOutro) {
    // Switched off before the signal is sent, so the vehicle misses it and stays in game while its
    // neighbour starts the outro.
    column[2]->SetEnabled(false);
    StartOutro();
    EXPECT_EQ(column[1]->State(), Vehicule::States::Outro);
    EXPECT_EQ(column[2]->State(), Vehicule::States::InGame);
}

}  // namespace
}  // namespace ConvoyTesting
