// Growing the track from chunk templates and reading positions along it.
#include <string>

#include "../../engine/routines/AllocationCounter.h"
#include "../convoys/GameContent.h"
#include "TrackTestSupport.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "track/ChunkedSpline.h"

namespace {

using engine::Vector3;
using TrackTesting::ExpectNear;

/// A track object at the origin with its spline, and the chunk templates of TrackTestSupport.h.
class ChunkedSplineTest : public ::testing::Test {
protected:
    // The templates are written before any test loads them by path. `SetStart` is not called here,
    // so a test that leaves it out grows the track from its default start.
    ChunkedSplineTest() {
        content.WriteTemplate("chunks/straight", TrackTesting::kStraightChunk);
        content.WriteTemplate("chunks/left", TrackTesting::kLeftTurnChunk);
        engine::SceneObject* object = engine::SceneObject::Create("Track");
        spline = object->AddComponent<engine::Spline>();
        track = object->AddComponent<ChunkedSplines::ChunkedSpline>();
        track->spline = spline;
    }

    // Loads the template and appends a copy in one step. The result is null when the track refuses
    // the chunk, so tests check it before use.
    ChunkedSplines::Chunk* Append(const char* path) { return track->InstanciateChunk(engine::Templates::Load(path)); }

    // Declared first, so the simulation exists before the constructor body creates scene objects
    // and is destroyed after the content.
    engine::Simulation sim;
    ConvoyTesting::GameContent content;
    engine::Spline* spline = nullptr;
    ChunkedSplines::ChunkedSpline* track = nullptr;
};

TEST_F(ChunkedSplineTest, FirstChunkStartsAtTheStartAlongTheStartDirectionWithAllItsPoints) {
    // Start and direction both differ from the origin and +z, so the test fails if the chunk is
    // only moved or only turned.
    track->SetStart({5.0f, 0.0f, 3.0f}, {1.0f, 0.0f, 0.0f});
    ChunkedSplines::Chunk* chunk = Append("chunks/straight");
    ASSERT_NE(chunk, nullptr);
    ASSERT_EQ(track->Chunks().size(), 1u);
    EXPECT_EQ(track->Chunks()[0].Get(), chunk);
    EXPECT_EQ(chunk->transform().parent(), &track->transform());

    ASSERT_EQ(spline->ControlPointCount(), 3u);
    ASSERT_EQ(chunk->ControlPoints().size(), 3u);
    // The straight chunk's three points lie 10 units apart, so from x 5 along +x they land at 5,
    // 15 and 25.
    const Vector3 expected[] = {{5.0f, 0.0f, 3.0f}, {15.0f, 0.0f, 3.0f}, {25.0f, 0.0f, 3.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        // On an empty track the chunk's points are the spline's first ones, so the indices start
        // at 0. Later chunks are offset.
        EXPECT_EQ(chunk->ControlPoints()[i].index(), i);
        ExpectNear(spline->ControlPoints()[i].position, expected[i], 1e-4f);
    }
    // The chunk turned a quarter right: its handles, read in world space, turned with it.
    const engine::SplineControlPoint first = spline->ControlPoints()[0];
    EXPECT_FALSE(first.autoHandles);
    EXPECT_FLOAT_EQ(first.autoHandleDistance, 0.2f);
    ExpectNear(first.outHandle, {4.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(first.inHandle, {-4.0f, 0.0f, 0.0f}, 1e-5f);

    Vector3 position, forward;
    track->GetPositionAndForwardOnSplineByProgression(0.0f, position, forward);
    ExpectNear(position, {5.0f, 0.0f, 3.0f}, 1e-4f);
    ExpectNear(forward, {1.0f, 0.0f, 0.0f}, 1e-5f);
    // Progression on the chunk covers only that chunk, so 1 means its own last point. With a
    // single chunk that is also the end of the track.
    chunk->GetPositionAndForwardOnSplineByProgression(1.0f, position, forward);
    ExpectNear(position, {25.0f, 0.0f, 3.0f}, 1e-4f);
    EXPECT_NEAR(spline->Length(), 20.0f, 1e-3f);
}

TEST_F(ChunkedSplineTest, NextChunkAddsOnePointFewerAndTheJointLeavesAsTheNewChunkDoes) {
    track->SetStart(Vector3::zero(), {1.0f, 0.0f, 0.0f});
    ASSERT_NE(Append("chunks/straight"), nullptr);
    // Make the joint's own values distinguishable from what the next chunk brings.
    engine::SplineControlPointRef joint = spline->GetControlPoint(2);
    ASSERT_FALSE(joint.autoHandles());
    // 0.9 differs from the template's 0.2, so finding 0.2 after the append proves that the joint
    // took the new chunk's value.
    joint.SetAutoHandleDistance(0.9f);

    ChunkedSplines::Chunk* second = Append("chunks/straight");
    ASSERT_NE(second, nullptr);
    // 3 + 3 - 1 = 5: the new chunk's first point coincides with the track's last one and is merged
    // into it.
    ASSERT_EQ(spline->ControlPointCount(), 5u);
    // The chunk lists only the points it added, at indices 3 and 4; the joint at index 2 is not
    // among them.
    ASSERT_EQ(second->ControlPoints().size(), 2u);
    EXPECT_EQ(second->ControlPoints()[0].index(), 3u);
    EXPECT_EQ(second->ControlPoints()[1].index(), 4u);

    // The former last point takes the new chunk's first flag, handle distance and out-handle, and
    // keeps its own in-handle.
    EXPECT_FALSE(joint.autoHandles());
    EXPECT_FLOAT_EQ(joint.autoHandleDistance(), 0.2f);
    ExpectNear(joint.outHandle(), {4.0f, 0.0f, 0.0f}, 1e-5f);
    // The straight chunk's first point has an in-handle of length 4, so a length of 3 here shows
    // that the joint's own was kept.
    ExpectNear(joint.inHandle(), {-3.0f, 0.0f, 0.0f}, 1e-5f);
    ExpectNear(spline->ControlPoints()[4].position, {40.0f, 0.0f, 0.0f}, 1e-4f);
    EXPECT_NEAR(spline->Length(), 40.0f, 1e-3f);
}

TEST_F(ChunkedSplineTest, AChunkPreparedAheadLandsAtTheEndOfTheTrackAsItIsWhenAppended) {
    // Preparing makes the copy ahead of time but leaves it switched off, not awakened and outside
    // the track: no chunk is listed and no control point is added until it is appended.
    const engine::Ref<ChunkedSplines::Chunk> prepared(track->PrepareChunk(engine::Templates::Load("chunks/straight")));
    ASSERT_TRUE(prepared);
    EXPECT_FALSE(prepared->sceneObject().activeInHierarchy());
    EXPECT_FALSE(prepared->awakened());
    EXPECT_TRUE(track->Chunks().empty());
    EXPECT_EQ(spline->ControlPointCount(), 0u);

    // The left turn ends at (-10, 0, 10) heading along -x. The prepared chunk must land there, not
    // where the track ended when it was prepared.
    ASSERT_NE(Append("chunks/left"), nullptr);  // the track grows meanwhile
    ChunkedSplines::Chunk* appended = track->AppendPreparedChunk(prepared);
    ASSERT_EQ(appended, prepared.Get());
    EXPECT_TRUE(appended->awakened());
    EXPECT_TRUE(appended->sceneObject().activeInHierarchy());
    ASSERT_EQ(track->Chunks().size(), 2u);
    EXPECT_EQ(track->Chunks()[1].Get(), appended);
    Vector3 position, forward;
    appended->GetPositionAndForwardOnSplineByProgression(0.0f, position, forward);
    ExpectNear(position, {-10.0f, 0.0f, 10.0f}, 1e-4f);
    ExpectNear(forward, {-1.0f, 0.0f, 0.0f}, 1e-4f);
    // The left turn brings 2 points and the straight adds 3 - 1, giving 4.
    EXPECT_EQ(spline->ControlPointCount(), 4u);

    // A prepared chunk is used up by its append. A second try and an empty reference both return
    // null and leave the chunk list as it was.
    EXPECT_EQ(track->AppendPreparedChunk(prepared), nullptr) << "appended once only";
    EXPECT_EQ(track->AppendPreparedChunk({}), nullptr);
    EXPECT_EQ(track->Chunks().size(), 2u);
}

TEST_F(ChunkedSplineTest, AppendingAPreparedChunkAndMeasuringTheTrackThenAllocateNothingAndGiveTheSameTrack) {
    // The same track grown twice, on this object and on a second: the second's last chunk is
    // prepared before the track grows further, as a level's own chunk is at its load.
    engine::SceneObject* other = engine::SceneObject::Create("Track 2");
    engine::Spline* otherSpline = other->AddComponent<engine::Spline>();
    auto* otherTrack = other->AddComponent<ChunkedSplines::ChunkedSpline>();
    otherTrack->spline = otherSpline;
    // Prepared while the second track is still empty, so the copying happens outside the counted
    // part below.
    const engine::Ref<ChunkedSplines::Chunk> prepared(otherTrack->PrepareChunk(engine::Templates::Load("chunks/straight")));
    ASSERT_TRUE(prepared);
    for (ChunkedSplines::ChunkedSpline* grown : {track, otherTrack}) {
        ASSERT_NE(grown->InstanciateChunk(engine::Templates::Load("chunks/left")), nullptr);
        ASSERT_NE(grown->InstanciateChunk(engine::Templates::Load("chunks/left")), nullptr);
        // Reading the length on both tracks here keeps whatever the first measuring sets up out of
        // the count.
        EXPECT_GT(grown->Spline()->Length(), 0.0f);
    }
    // The first track gets the same last chunk in the ordinary way and serves as the reference.
    ASSERT_NE(Append("chunks/straight"), nullptr);
    // Only the append and the length reading may stand between the two counter readings. The
    // checks wait until after the second one, because the test framework may allocate too.
    const std::size_t before = engine::testing::AllocationCount();
    ChunkedSplines::Chunk* appended = otherTrack->AppendPreparedChunk(prepared);
    const float length = otherSpline->Length();
    const std::size_t allocations = engine::testing::AllocationCount() - before;
    ASSERT_NE(appended, nullptr);
    // Without an active counter the zero would mean nothing, so the allocation check is skipped
    // and the comparison of the tracks still runs.
    if (engine::testing::AllocationCountingActive()) {
        EXPECT_EQ(allocations, 0u);
    }

    // Compared exactly, without a tolerance: both tracks are grown from the same chunks in the
    // same order, so preparing early must not change a single bit.
    EXPECT_EQ(length, spline->Length());
    ASSERT_EQ(otherSpline->ControlPointCount(), spline->ControlPointCount());
    for (std::size_t i = 0; i < spline->ControlPointCount(); ++i) {
        const engine::SplineControlPoint& got = otherSpline->ControlPoints()[i];
        const engine::SplineControlPoint& expected = spline->ControlPoints()[i];
        EXPECT_EQ(got.position, expected.position) << i;
        EXPECT_EQ(got.inHandle, expected.inHandle) << i;
        EXPECT_EQ(got.outHandle, expected.outHandle) << i;
        EXPECT_EQ(got.autoHandles, expected.autoHandles) << i;
    }
    ASSERT_EQ(appended->ControlPoints().size(), 2u) << "its first point is the joint";
    // Two left turns give 2 + 1 points and the straight adds 2, so there are 5 and the chunk's
    // last point has index 4.
    EXPECT_EQ(appended->ControlPoints()[1].index(), otherSpline->ControlPointCount() - 1);
}

TEST_F(ChunkedSplineTest, ChunkEndingTurnedLeftMakesTheNextOneStartTurnedLeft) {
    ASSERT_NE(Append("chunks/left"), nullptr);
    ChunkedSplines::Chunk* next = Append("chunks/straight");
    ASSERT_NE(next, nullptr);

    Vector3 position, forward;
    next->GetPositionAndForwardOnSplineByProgression(0.0f, position, forward);
    ExpectNear(position, {-10.0f, 0.0f, 10.0f}, 1e-4f);
    ExpectNear(forward, {-1.0f, 0.0f, 0.0f}, 1e-5f);
    next->GetPositionAndForwardOnSplineByProgression(1.0f, position, forward);
    // The straight is 20 units long and now runs along -x, from -10 to -30.
    ExpectNear(position, {-30.0f, 0.0f, 10.0f}, 1e-4f);

    // Along the track, the road turns smoothly through the joint (one third of the way: the
    // joint is the second of four points).
    const float joint = 1.0f / 3.0f;
    // Progression here counts segments, not distance: four points make three segments, so the
    // second point lies at 1/3. Sampling on both sides of it catches a kink; a dot product above
    // 0.99 allows about 8 degrees off -x.
    for (float progression : {joint - 0.01f, joint, joint + 0.01f}) {
        track->GetPositionAndForwardOnSplineByProgression(progression, position, forward);
        EXPECT_GT(engine::Vector3::Dot(forward, {-1.0f, 0.0f, 0.0f}), 0.99f) << progression;
    }
}

// A distance along the track and the position expected there. The name becomes part of the test's
// name.
struct DistanceCase {
    const char* name;
    float distance;
    Vector3 position;
};

class TrackDistanceTest : public ChunkedSplineTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(TrackDistanceTest, PositionsBeyondTheEndsAreThoseOfTheNearerEnd) {
    // Two straights from here make a track of 40 units along +z at height 1. Distance 25 falls in
    // the second chunk, while -5 and 45 are held to 0 and 40. The direction must stay +z at both
    // ends as well.
    track->SetStart({0.0f, 1.0f, 0.0f}, Vector3::forward());
    ASSERT_NE(Append("chunks/straight"), nullptr);
    ASSERT_NE(Append("chunks/straight"), nullptr);
    Vector3 position, forward;
    track->GetPositionAndForwardOnSplineByDistance(GetParam().distance, position, forward);
    ExpectNear(position, GetParam().position, 1e-3f);
    ExpectNear(forward, Vector3::forward(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Track, TrackDistanceTest,
                         ::testing::Values(DistanceCase{"BeforeTheStart", -5.0f, {0.0f, 1.0f, 0.0f}},
                                           DistanceCase{"Inside", 25.0f, {0.0f, 1.0f, 25.0f}},
                                           DistanceCase{"AtTheEnd", 40.0f, {0.0f, 1.0f, 40.0f}},
                                           DistanceCase{"BeyondTheEnd", 45.0f, {0.0f, 1.0f, 40.0f}}),
                         [](const ::testing::TestParamInfo<DistanceCase>& tested) { return std::string(tested.param.name); });

// A template that cannot be appended and the reason the error must give for it.
struct BadTemplateCase {
    const char* name;
    const char* json;
    const char* reason;
};

class BadChunkTemplateTest : public ChunkedSplineTest, public ::testing::WithParamInterface<BadTemplateCase> {};

TEST_P(BadChunkTemplateTest, IsRefusedNamingTheTemplateAndAppendsNothing) {
    content.WriteTemplate("chunks/bad", GetParam().json);
    // A good chunk goes in first, so there is a joint and a chunk list that a refused append could
    // damage.
    ASSERT_NE(Append("chunks/straight"), nullptr);
    // A copy, not a reference, so it keeps the state from before the attempt. An append also
    // rewrites the joint's out-handle, which a check of the point count alone would miss.
    const std::vector<engine::SplineControlPoint> before = spline->ControlPoints();
    const std::size_t children = track->transform().childCount();

    // Capturing starts after the good append, so only the refused chunk is being judged.
    engine::LogCapture log;
    EXPECT_EQ(Append("chunks/bad"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("unable to append chunk \"chunks/bad\": ") + GetParam().reason), 1u);
    EXPECT_EQ(track->Chunks().size(), 1u);
    EXPECT_EQ(spline->ControlPoints(), before);
    // The refused copy must not stay behind as a child of the track.
    EXPECT_EQ(track->transform().childCount(), children);
}

// The cases fail at different stages: no chunk component on the root, a chunk with no spline set,
// and a spline with a single point. One point spans no segment, and merged into the joint it would
// add nothing to the track.
INSTANTIATE_TEST_SUITE_P(
    Templates, BadChunkTemplateTest,
    ::testing::Values(
        BadTemplateCase{"NoSpline", R"({"name": "Bare", "components": [{"type": "ChunkedSplines::Chunk"}]})",
                        "its chunk has no spline"},
        BadTemplateCase{"NoChunk", R"({"name": "Scenery"})", "its root has no ChunkedSplines::Chunk"},
        BadTemplateCase{"OnePoint", R"({"id": "c", "components": [{"type": "ChunkedSplines::Chunk",
            "spline": {"ref": "c", "component": "engine::Spline"}}, {"type": "engine::Spline",
            "controlPoints": [{"position": [0, 0, 0]}]}]})",
                        "its spline has fewer than two control points"}),
    [](const ::testing::TestParamInfo<BadTemplateCase>& tested) { return std::string(tested.param.name); });

TEST_F(ChunkedSplineTest, TrackWithoutSplineRefusesChunks) {
    // Undoes the constructor's assignment, leaving a track with nowhere to put control points. The
    // chunk must be refused without being listed or left as a child, and the error names both the
    // track object and the template.
    track->spline = nullptr;
    engine::LogCapture log;
    EXPECT_EQ(Append("chunks/straight"), nullptr);
    EXPECT_TRUE(log.Contains("ChunkedSpline \"Track\": no track spline to append chunk \"chunks/straight\" to"));
    EXPECT_TRUE(track->Chunks().empty());
    EXPECT_EQ(track->transform().childCount(), 0u);
}

}  // namespace
