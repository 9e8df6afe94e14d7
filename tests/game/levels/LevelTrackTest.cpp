/*
 * Builds a minimal level in memory and calls OnLoaded on it directly, to check how the starting
 * track is laid. The fixture writes chunk templates, wires a ChunkedSpline and a start transform
 * into a LevelSceneDefault, and leaves the other designer references unset. Each test then chooses
 * the intro chunks, loads the level, and reads the resulting length, chunks and captured log.
 */
#include <gtest/gtest.h>

#include "GameFlowFixture.h"
#include "engine/content/Templates.h"
#include "engine/spline/Spline.h"
#include "levels/LevelSceneDefault.h"
#include "track/ChunkedSpline.h"

namespace FlowTests {
namespace {

using Levels::LevelSceneDefault;

/// A chunk whose spline runs 20 units along its +z.
constexpr const char* straightChunk = R"({"id": "chunk", "name": "Straight",
  "components": [{"type": "ChunkedSplines::Chunk", "spline": {"ref": "spline", "component": "engine::Spline"}}],
  "children": [{"id": "spline", "name": "Spline", "components": [{"type": "engine::Spline", "controlPoints": [
      {"position": [0, 0, 0]}, {"position": [0, 0, 10]}, {"position": [0, 0, 20]}]}]}]})";
/// A template that is no chunk at all.
constexpr const char* notAChunk = R"({"name": "Rock"})";

/// A bare level with a track and a start point facing +x at (5, 0, 3).
class LevelTrackTest : public testing::Test {
protected:
    // The templates are written here because the tests load them by path. Only chunkedSpline and
    // splineStart are assigned, which is just what laying the track needs; the remaining
    // references stay unset, and the loading test expects them to be listed in an error.
    LevelTrackTest() {
        content.WriteTemplate("chunks/straight", straightChunk);
        content.WriteTemplate("chunks/rock", notAChunk);
        level = engine::SceneObject::Create("Root")->AddComponent<LevelSceneDefault>();
        engine::SceneObject* trackObject = engine::SceneObject::Create("Track");
        track = trackObject->AddComponent<ChunkedSplines::ChunkedSpline>();
        track->spline = trackObject->AddComponent<engine::Spline>();
        engine::SceneObject* start = engine::SceneObject::Create("Start");
        start->transform().SetPosition({5, 0, 3});
        // A yaw of 90 degrees turns +z into +x, so a track that ignored the start's rotation would
        // run along the wrong axis and fail the forward check.
        start->transform().SetEulerAngles({0, 90, 0});
        level->chunkedSpline = track;
        level->splineStart = &start->transform();
    }

    float Length() const { return track->Spline()->Length(); }

    TempLevelContent content;
    // Members are built in declaration order before the constructor body runs, so the simulation
    // and the log capture already exist when the scene objects are made.
    engine::Simulation simulation;
    engine::LogCapture log;
    LevelSceneDefault* level = nullptr;
    ChunkedSplines::ChunkedSpline* track = nullptr;
};

TEST_F(LevelTrackTest, LoadingBuildsTheStartDistanceFromIntroChunksAtTheStart) {
    level->splineStartDistance = 90.0f;
    level->introChunks = {engine::Templates::Load("chunks/straight")};
    level->OnLoaded();

    EXPECT_EQ(track->Chunks().size(), 5u) << "80 units are short of 90; the fifth chunk makes 100";
    EXPECT_NEAR(Length(), 100.0f, 1e-2f);
    engine::Vector3 position, forward;
    // Distance 0 is the very beginning of the track, so it must coincide with the start
    // transform's position and take its direction.
    track->GetPositionAndForwardOnSplineByDistance(0.0f, position, forward);
    EXPECT_NEAR((position - engine::Vector3(5, 0, 3)).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(forward.x, 1.0f, 1e-3f);
    EXPECT_EQ(level->CurrentState(), level->GetState<LevelSceneDefault::Intro>());
    // Missing references are reported together in one message, and they don't keep the level from
    // laying its track or entering Intro.
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "missing designer values: playerController, convoy, introCamera, convoyFollowCamera"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "short of splineStartDistance"), 0u);
}

TEST_F(LevelTrackTest, ChunksThatAddNoTrackStopTheBuildWithAnError) {
    // The empty string stands for an empty chunk list, and the rock for a template without a Chunk
    // component. Neither adds length, so a build that only waited for the distance to be reached
    // would never end.
    for (const char* chunk : {"", "chunks/rock"}) {
        // Both passes use the same level and log, so clearing here lets the count of 1 below apply
        // to a single load.
        log.Clear();
        level->introChunks.clear();
        if (*chunk) level->introChunks = {engine::Templates::Load(chunk)};
        level->OnLoaded();
        EXPECT_EQ(Length(), 0.0f) << chunk;
        // No start distance is set in this test, so the 100 in the message is the level's default.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "the track is 0 units long, short of splineStartDistance 100"), 1u)
            << chunk;
    }
}

}  // namespace
}  // namespace FlowTests
