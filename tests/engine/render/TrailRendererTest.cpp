/*
 * Checks how a trail records the path of a moving object, and how camera and trail fields load
 * from scenes. Each simulated frame may add a point at the object's position and drops the points
 * that have outlived the trail's time. Points sit in a ring whose size is fixed at awakening, with
 * index 0 the oldest. When the ring is full, a new point replaces the oldest one.
 */
#include <gtest/gtest.h>

#include "../content/ContentTestSupport.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

/// A trail on an object moved one unit along X every frame (frames of 0.1 s).
class TrailRendererTest : public ::testing::Test {
protected:
    // Stores the trail in the fixture as well as returning it, because Move works on that member;
    // call Make before Move.
    TrailRenderer* Make(float seconds, int capacity) {
        SceneObject* object = SceneObject::Create("Mover");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = seconds;
        trail->maxPoints = capacity;
        trail->Awake();  // capacity is read on awakening; the default one was used at creation
        return trail;
    }
    // Moves before running the frame, so the point recorded in that frame lies at the new
    // position: after n frames from the origin the newest point has x = n.
    void Move(int frames) {
        for (int i = 0; i < frames; ++i) {
            trail->transform().Translate({1.0f, 0.0f, 0.0f}, true);
            sim.RunFrames(1);
        }
    }

    Simulation sim{0.1};
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, RecordsPositionsOldestFirstAndAgesThemOut) {
    Make(0.35f, 64);
    Move(10);
    // After ten frames the points at x = 10, 9, 8 and 7 are 0, 0.1, 0.2 and 0.3 s old. The one at
    // x = 6 is 0.4 s old and has been dropped.
    ASSERT_EQ(trail->positionCount(), 4u) << "points younger than 0.35 s";
    EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 7.0f);
    EXPECT_FLOAT_EQ(trail->GetPoint(3).position.x, 10.0f);
    EXPECT_FLOAT_EQ(trail->GetPoint(3).birthTime, Time::time());
}

TEST_F(TrailRendererTest, StandingStillAddsNoPointsAndStopsEmittingKeepsAgeing) {
    Make(5.0f, 64);
    Move(3);
    sim.RunFrames(5);
    EXPECT_EQ(trail->positionCount(), 3u) << "no point without moving minVertexDistance";
    trail->emitting = false;
    // The lifetime is read every frame rather than stored per point, so shortening it also affects
    // points already recorded. They are past 0.2 s by now, and moving adds none while emitting is
    // off.
    trail->time = 0.2f;
    Move(3);
    EXPECT_EQ(trail->positionCount(), 0u);
}

TEST_F(TrailRendererTest, FullRingDropsTheOldestAndClearEmptiesIt) {
    Make(100.0f, 3);
    Move(5);
    ASSERT_EQ(trail->positionCount(), 3u);
    EXPECT_EQ(trail->capacity(), 3u);
    // Positions 1 to 5 were recorded into three slots, so 3, 4 and 5 remain.
    EXPECT_FLOAT_EQ(trail->GetPoint(0).position.x, 3.0f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);
}

using RenderContent = contenttest::ContentTest;

TEST_F(RenderContent, CameraAndTrailFieldsLoad) {
    LoadClean(R"([{"id": "cam", "name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "engine::Camera", "fieldOfView": 40, "orthographic": true, "orthographicSize": 8,
         "nearClipPlane": 0.5, "farClipPlane": 300, "cullingMask": 5, "clearFlags": "SolidColor",
         "backgroundColor": "#102030", "depth": 2},
        {"type": "engine::TrailRenderer", "time": 0.5, "emitting": false, "startWidth": 2, "endWidth": 0.5,
         "minVertexDistance": 0.25, "maxPoints": 12}]}])");
    const Camera* camera = Find<Camera>("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.0f);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300.0f);
    // A mask of 5 has bits 0 and 2 set, which stands for layers 0 and 2.
    EXPECT_EQ(camera->cullingMask, 5);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_FLOAT_EQ(camera->depth, 2.0f);
    // The loaded camera's object carries the MainCamera tag.
    EXPECT_EQ(Camera::main(), camera);
    const TrailRenderer* trail = Find<TrailRenderer>("Main Camera");
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->emitting);
    EXPECT_FLOAT_EQ(trail->time, 0.5f);
    EXPECT_EQ(trail->capacity(), 12u) << "the ring was sized from the loaded maxPoints";
}

TEST_F(RenderContent, UnknownClearFlagIsAnError) {
    // Unlike an unknown mesh name, which is logged, an unknown enum value comes back in the list
    // of load problems, with the field named.
    const auto problems = Load(R"([{"id": "cam", "components": [{"type": "engine::Camera", "clearFlags": "Sky"}]}])");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("clearFlags"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace engine
