// A chunk template as designers write it: the chunk, its spline and the spline's control points.
#include "../convoys/GameContent.h"
#include "TrackTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "track/Chunk.h"

namespace {

using engine::Vector3;
using TrackTesting::ExpectNear;

TEST(ChunkContent, LoadsTheChunkWithItsSplineAndControlPoints) {
    engine::Simulation sim;
    ConvoyTesting::GameContent content;
    content.WriteTemplate("chunks/straight", TrackTesting::kStraightChunk);
    engine::SceneObject* copy = engine::Instantiate(engine::Templates::Load("chunks/straight"));
    ASSERT_NE(copy, nullptr);
    const ChunkedSplines::Chunk* chunk = copy->GetComponent<ChunkedSplines::Chunk>();
    ASSERT_NE(chunk, nullptr);
    ASSERT_NE(chunk->Spline(), nullptr);
    EXPECT_EQ(chunk->Spline()->name(), "Spline");
    // The chunk's own list is filled when a track takes the chunk in; a bare copy has none yet.
    EXPECT_TRUE(chunk->ControlPoints().empty());

    const std::vector<engine::SplineControlPoint>& points = chunk->Spline()->ControlPoints();
    // Stops the test here on a wrong count, before the indexing below could run out of bounds.
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FALSE(points[0].autoHandles);
    EXPECT_FLOAT_EQ(points[0].autoHandleDistance, 0.2f);
    // Zero tolerance: the values come straight from the template, with no arithmetic to round
    // them.
    ExpectNear(points[0].outHandle, {0.0f, 0.0f, 4.0f}, 0.0f);
    ExpectNear(points[0].inHandle, {0.0f, 0.0f, -4.0f}, 0.0f);
    // Fields left out keep their defaults.
    EXPECT_EQ(points[1], (engine::SplineControlPoint{.position = {0.0f, 0.0f, 10.0f}}));
    EXPECT_NEAR(chunk->Spline()->Length(), 20.0f, 1e-3f);
}

TEST(ChunkContent, MisspeltControlPointFieldFailsNamingIt) {
    engine::Simulation sim;
    ConvoyTesting::GameContent content;
    // The field outHandel is misspelt on purpose; the correct name is outHandle.
    content.WriteTemplate("chunks/typo", R"({"components": [{"type": "engine::Spline",
        "controlPoints": [{"position": [0, 0, 0], "outHandel": [0, 0, 1]}]}]})");
    engine::LogCapture log;
    // An unknown field fails the whole copy instead of being skipped, which would quietly leave
    // the handle at its default. The log must name both the point's index and the field, so the
    // mistake can be found in a long template.
    EXPECT_EQ(engine::Instantiate(engine::Templates::Load("chunks/typo")), nullptr);
    EXPECT_TRUE(log.Contains("controlPoints[0]")) << ::testing::PrintToString(log.entries().size());
    EXPECT_TRUE(log.Contains("outHandel"));
}

}  // namespace
