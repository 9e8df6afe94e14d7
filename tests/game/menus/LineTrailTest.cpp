/*
 * Checks how LineTrail turns the recorded points of a TrailRenderer into the points of a UI line.
 * Tests add trail points by hand, run a frame so that the component copies them, and compare the
 * line's list. The conversion changes world positions to the line's own space, drops z, reverses
 * the order and limits the number of points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MenusFixture.h"
#include "engine/core/Log.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Line.h"
#include "menus/LineTrail.h"

namespace MenusTests {
namespace {

using Menus::LineTrail;

/// A trail that records only what the test adds, and a line trail at (100, 50) drawing it.
class LineTrailTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        trail = engine::SceneObject::Create("Finger")->AddComponent<engine::TrailRenderer>();
        // With emission off and a lifetime far longer than any test, no point appears or expires
        // on its own, so the expected lists stay exact.
        trail->emitting = false;
        trail->time = 1000.0f;
        engine::SceneObject* object = Child("Trail");
        // The offset from the origin makes world and local coordinates differ, so a missing
        // conversion would show.
        object->transform().SetPosition(engine::Vector3(100.0f, 50.0f, 0.0f));
        line = object->AddComponent<engine::Line>();
        lineTrail = object->AddComponent<LineTrail>();
        lineTrail->trailRenderer = trail;
        lineTrail->line = line;
    }
    engine::TrailRenderer* trail = nullptr;
    engine::Line* line = nullptr;
    LineTrail* lineTrail = nullptr;
};

TEST_F(LineTrailTest, ThreeTrailPointsGiveAThreePointLineNewestFirstInLocalSpace) {
    simulation.RunFrames(1);
    EXPECT_TRUE(line->points.empty());
    // The buffer already has 25 entries while the line is empty, so its size is a capacity and not
    // the number of recorded points.
    EXPECT_EQ(lineTrail->trailPositions.size(), 25u);
    trail->AddPosition(engine::Vector3(110.0f, 60.0f, 5.0f));
    trail->AddPosition(engine::Vector3(120.0f, 70.0f, 5.0f));
    trail->AddPosition(engine::Vector3(130.0f, 80.0f, 5.0f));
    simulation.RunFrames(1);
    // The newest point, (130, 80), comes first and becomes (130 − 100, 80 − 50) = (30, 30). Its z
    // of 5 is dropped.
    EXPECT_EQ(line->points, (std::vector<engine::Vector2>{{30.0f, 30.0f}, {20.0f, 20.0f}, {10.0f, 10.0f}}));
}

TEST_F(LineTrailTest, TheLineShowsAtMostMaxPositionPoints) {
    // Set before the first frame, so that the component never runs with its default capacity.
    lineTrail->maxPosition = 2;
    simulation.RunFrames(1);
    for (float x : {110.0f, 120.0f, 130.0f}) trail->AddPosition(engine::Vector3(x, 50.0f, 0.0f));
    simulation.RunFrames(1);
    // The local x values are 10, 20 and 30, and the line holds 20 and then 10. The limit therefore
    // keeps the two oldest points and leaves out the newest, and the order is still newest first.
    EXPECT_EQ(line->points, (std::vector<engine::Vector2>{{20.0f, 0.0f}, {10.0f, 0.0f}}));
}

TEST_F(LineTrailTest, AnEmptiedTrailEmptiesTheLine) {
    simulation.RunFrames(1);
    trail->AddPosition(engine::Vector3(110.0f, 60.0f, 0.0f));
    simulation.RunFrames(1);
    // One point is passed on as a line of one point. It also makes sure that there is something
    // for Clear to remove.
    ASSERT_EQ(line->points.size(), 1u);
    trail->Clear();
    simulation.RunFrames(1);
    EXPECT_TRUE(line->points.empty());
}

TEST_F(LineTrailTest, ANegativeCapacityIsReportedAndShowsNothing) {
    lineTrail->maxPosition = -3;
    // The capture starts before the first frame so that a report made there is not missed.
    engine::LogCapture log;
    simulation.RunFrames(1);
    trail->AddPosition(engine::Vector3(110.0f, 60.0f, 0.0f));
    simulation.RunFrames(1);
    // Two frames have run, yet the error appears once, so it is not repeated with every update.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LineTrail.maxPosition on \"Trail\""), 1u);
    EXPECT_TRUE(line->points.empty());
}

}  // namespace
}  // namespace MenusTests
