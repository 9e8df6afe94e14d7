/*
 * Checks how a convoy builds its column of vehicules and keeps it on the track. Initialize reads
 * the models and the start life from the settings, finds the leader's place on the level's track
 * and lines the vehicules up behind it. Running frames then moves the leader, and the vehicules'
 * distances and transforms must follow. Most expected values are worked out from three numbers:
 * the vehicule lengths, the gap of 0.25 and the leader's distance.
 */
#include <algorithm>
#include <string>

#include "ConvoyFixture.h"
#include "engine/content/Templates.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tarvo-tools/core/extensions/ListX.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace ConvoyTesting {
namespace {

using ConvoyColumnTest = ConvoyFixture;

// Cuts the name at the first bracket, so a copy called "Red(Clone)" gives "Red". A name without a
// bracket comes back whole, since find then returns npos.
std::string Model(const Vehicule* vehicule) {
    const std::string& name = vehicule->sceneObject().name();
    return name.substr(0, name.find('('));
}

TEST_F(ConvoyColumnTest, InitializePlacesTheLeaderOnTheTrackAndTakesItsLifeFromTheSettings) {
    WriteVehicule("Car", 1.0f);
    LoadSettings({"Car"}, 4);
    level = CreateLevel(CreateTrack(100.0f));
    // Starts 0.7 to the side of the track. Initialize must move it to the nearest point, 30 units
    // along, which on a track of 100 is a progression of 0.3.
    Convoy* convoy = CreateConvoy({0.7f, 0.0f, 30.0f});
    convoy->Initialize();

    EXPECT_NEAR(convoy->OnSplineDistance(), 30.0f, 1e-3f);
    EXPECT_NEAR(convoy->OnSplineProgression(), 0.3f, 1e-3f);
    EXPECT_NEAR((convoy->transform().position() - Vector3(0.0f, 0.0f, 30.0f)).magnitude(), 0.0f, 1e-3f) << "pulled onto the track";
    EXPECT_NEAR((convoy->OnSplineForward() - Vector3::forward()).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(convoy->LifeStart(), 4);
    EXPECT_EQ(convoy->Life(), 4);
    EXPECT_FLOAT_EQ(convoy->LifePercent(), 1.0f);
    // One vehicule for each point of life, even though the settings list a single model, so models
    // are used again when they run out.
    ASSERT_EQ(convoy->Vehicules().size(), 4u);
    for (const Vehicule* vehicule : Live(*convoy))
        EXPECT_EQ(vehicule->transform().parent(), convoy->transform().parent()) << "a sibling of the leader";
}

TEST_F(ConvoyColumnTest, ModelsAreShuffledBlockByBlockWithTheSharedGenerator) {
    const std::vector<std::string> models{"Red", "Green", "Blue"};
    for (const std::string& model : models) WriteVehicule(model, 1.0f);
    LoadSettings(models, 5);
    level = CreateLevel(CreateTrack(100.0f));
    Convoy* convoy = CreateConvoy({0.0f, 0.0f, 20.0f});

    for (const unsigned long long seed : {7ull, 8ull, 9ull}) {
        engine::Random::InitState(seed);
        const engine::Random::State before = engine::Random::state();
        // The same convoy is initialised once per seed. The count of five below therefore also
        // shows that the former column is replaced, not added to.
        convoy->Initialize();
        std::vector<std::string> built;
        for (const Vehicule* vehicule : Live(*convoy)) built.push_back(Model(vehicule));
        ASSERT_EQ(built.size(), 5u);

        // Rewinds the generator to where Initialize found it, so the shuffles below draw the same
        // numbers. This holds only as long as Initialize draws nothing else before its own
        // shuffles.
        engine::Random::SetState(before);
        std::vector<std::string> pool = models;
        TarvoTools::Core::Extensions::ListX::Shuffle(pool);
        std::vector<std::string> expected = pool;
        TarvoTools::Core::Extensions::ListX::Shuffle(pool);
        // Five vehicules from three models take one full block and the first two of the next. The
        // second shuffle starts from the already shuffled pool, not from the original order, and
        // the result depends on that.
        expected.insert(expected.end(), pool.begin(), pool.begin() + 2);
        EXPECT_EQ(built, expected) << "seed " << seed;
        EXPECT_TRUE(std::is_permutation(built.begin(), built.begin() + 3, models.begin())) << "no model twice in a block";
        // The fourth and fifth share a block and so must differ. The third and fourth may be
        // equal, because a new block starts between them.
        EXPECT_NE(built[3], built[4]);
    }
}

TEST_F(ConvoyColumnTest, ColumnStartsAtTheLeaderWithTheGapBetweenVehicules) {
    WriteVehicule("Two", 2.0f);
    WriteVehicule("One", 1.0f);
    WriteVehicule("Three", 3.0f);
    Games::Settings* settings = LoadSettings({"Two"}, 3);
    struct Case { std::vector<std::string> models; std::vector<float> centresBehind; };
    // The first centre lies half a length behind the leader, and each further one a length plus
    // the gap. For length 2 that is 1, then 1 + 2.25 = 3.25, then 5.5; for length 1 it is 0.5,
    // 1.75 and 3.
    const Case cases[] = {
        {{"Two"}, {1.0f, 3.25f, 5.5f}},
        {{"One"}, {0.5f, 1.75f, 3.0f}},
    };
    for (const Case& c : cases) {
        // Changes the loaded settings in place, so the next convoy picks up the new models without
        // another asset being written.
        settings->vehicules.clear();
        for (const std::string& model : c.models) settings->vehicules.push_back(engine::Templates::Load("vehicules/" + model));
        Convoy* convoy = CreateConvoyOnTrack(20.0f);
        sim.RunFrames(1);
        const std::vector<Vehicule*> column = Live(*convoy);
        ASSERT_EQ(column.size(), c.centresBehind.size());
        for (std::size_t i = 0; i < column.size(); ++i) {
            EXPECT_NEAR(column[i]->Distance(), 20.0f - c.centresBehind[i], 1e-3f) << c.models[0] << " #" << i;
            EXPECT_NEAR((column[i]->transform().position() - Vector3(0.0f, 0.0f, 20.0f - c.centresBehind[i])).magnitude(), 0.0f, 1e-3f)
                << "standing on the track, " << c.models[0] << " #" << i;
        }
    }
}

TEST_F(ConvoyColumnTest, MixedLengthsKeepTheGapBetweenRearAndFront) {
    WriteVehicule("One", 1.0f);
    WriteVehicule("Three", 3.0f);
    LoadSettings({"One", "Three"}, 2);
    Convoy* convoy = CreateConvoyOnTrack(20.0f);
    // No frame has run yet, so these distances are the ones Initialize itself set.
    const std::vector<Vehicule*> column = Live(*convoy);
    ASSERT_EQ(column.size(), 2u);
    // The shuffle decides which model leads, so the expected values use the lengths found. With
    // "One" in front the centres are at 19.5 and 17.25, with "Three" in front at 18.5 and 16.25.
    const float front = column[0]->Lenght();
    EXPECT_NEAR(column[0]->Distance(), 20.0f - front / 2.0f, 1e-3f);
    EXPECT_NEAR(column[1]->Distance(), 20.0f - front - 0.25f - column[1]->Lenght() / 2.0f, 1e-3f);
    EXPECT_NE(front, column[1]->Lenght()) << "one of each model";
}

TEST_F(ConvoyColumnTest, LeaderDrivesAtTheConvoySpeedAndTheColumnFollows) {
    WriteVehicule("Two", 2.0f);
    LoadSettings({"Two"}, 2);
    Convoy* convoy = CreateConvoyOnTrack(20.0f);
    sim.RunFrames(10);
    EXPECT_NEAR(convoy->OnSplineDistance(), 20.0f, 1e-3f) << "still until told to move";

    convoy->SetIsMoving(true);
    sim.RunFrames(50);
    // 50 frames at 5 units a second and 0.02 s each make 5 units, which takes the leader to 25.
    const float driven = 50 * kSpeed * kStep;
    EXPECT_NEAR(convoy->OnSplineDistance(), 20.0f + driven, 1e-2f);
    EXPECT_NEAR(convoy->transform().position().z, 20.0f + driven, 1e-2f) << "the body is moved there";
    const std::vector<Vehicule*> column = Live(*convoy);
    // Measured from the leader's actual distance, so a small error in its driving does not count
    // against the column. The offsets are the same as at rest.
    EXPECT_NEAR(column[0]->Distance(), convoy->OnSplineDistance() - 1.0f, 1e-2f);
    EXPECT_NEAR(column[1]->Distance(), convoy->OnSplineDistance() - 3.25f, 1e-2f);
}

TEST_F(ConvoyColumnTest, VehiculeOffEitherEndOfTheTrackStandsAtThatEnd) {
    WriteVehicule("Two", 2.0f);
    LoadSettings({"Two"}, 1);
    Convoy* convoy = CreateConvoyOnTrack(20.0f, 50.0f);
    Vehicule* vehicule = Live(*convoy)[0];
    struct Case { float distance; Vector3 expected; };
    for (const Case c : {Case{-5.0f, Vector3(0.0f, 0.0f, 0.0f)}, Case{55.0f, Vector3(0.0f, 0.0f, 50.0f)}}) {
        // Both distances lie 5 units beyond a track of 50. After a frame the body must stand at 0
        // or at 50, not on an extension of the line.
        vehicule->SetDistance(c.distance);
        sim.RunFrames(1);
        EXPECT_NEAR((vehicule->transform().position() - c.expected).magnitude(), 0.0f, 1e-3f) << "distance " << c.distance;
    }
}

TEST_F(ConvoyColumnTest, ConvoyWithoutALevelReportsItAndStaysPut) {
    WriteVehicule("Two", 2.0f);
    LoadSettings({"Two"}, 2);
    // Unlike CreateConvoyOnTrack, this makes neither level nor track and leaves Initialize to the
    // test.
    Convoy* convoy = CreateConvoy({0.0f, 0.0f, 5.0f});
    // Must exist before Initialize to catch its error. The count is taken after ten more frames,
    // so a message repeated on each frame would fail the test.
    engine::LogCapture log;
    convoy->Initialize();
    convoy->SetIsMoving(true);
    sim.RunFrames(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Convoy \"Convoy\": no track to drive on"), 1u);
    EXPECT_TRUE(convoy->Vehicules().empty());
    EXPECT_EQ(convoy->transform().position(), Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(engine::FindObjectOfType<TarvoTools::Menus::MenuManager>(true), nullptr) << "no menus are made for it";
}

}  // namespace
}  // namespace ConvoyTesting
