/*
 * Drives the engine's frame clock by hand and checks the times it reports, the physics steps it
 * hands out and the settings it accepts. A frame goes through BeginFrame, then TakeFixedSteps,
 * then one BeginFixedStep and EndFixedStep pair for each step due; StepsPerFrame packs that
 * sequence for the tests that count steps. The clock is static state shared by the tests, so the
 * table tests run the resets before each row and then set the scale or step that row needs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Resets.h"

using namespace engine;
using namespace engine::coretest;

namespace {

using TimeTest = CoreTest;

/// Runs `frames` frames of `seconds`, returning the physics steps taken in each, as the loop does.
std::vector<int> StepsPerFrame(int frames, float seconds) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i) {
        Time::BeginFrame(seconds);
        // Time too short for a step carries over to later frames: at 1/60 s a frame and a 0.02 s
        // step, the first frame gives 0 and the second 1.
        const int due = Time::TakeFixedSteps();
        for (int s = 0; s < due; ++s) {
            Time::BeginFixedStep();
            Time::EndFixedStep();
        }
        steps.push_back(due);
    }
    return steps;
}

TEST_F(TimeTest, DefaultsAtStartUp) {
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
}

TEST_F(TimeTest, FrameDeltaIsClampedThenScaled) {
    struct Case {
        float timeScale, frameSeconds, unscaledDelta, delta;
    };
    // The cut comes before the scale: 1 s at scale 0.5 becomes 1/3 s and then 1/6 s, whereas
    // scaling first would give 0.5 s and then 1/3 s.
    const Case cases[] = {
        {1.0f, 1.0f / 60, 1.0f / 60, 1.0f / 60},
        {0.5f, 0.1f, 0.1f, 0.05f},
        {2.0f, 0.1f, 0.1f, 0.2f},
        {1.0f, 1.0f, 1.0f / 3, 1.0f / 3},  // a long hitch is cut to maximumDeltaTime
        {0.5f, 1.0f, 1.0f / 3, 1.0f / 6},
        {0.0f, 0.1f, 0.1f, 0.0f},
        {1.0f, -0.5f, 0.0f, 0.0f},  // a clock going back never runs time backwards
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << k.timeScale << ", frame " << k.frameSeconds);
        engine::Resets::RunAll();
        Time::SetTimeScale(k.timeScale);
        for (int frame = 1; frame <= 3; ++frame) {
            Time::BeginFrame(k.frameSeconds);
            EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), k.unscaledDelta);
            EXPECT_FLOAT_EQ(Time::deltaTime(), k.delta);
            EXPECT_NEAR(Time::time(), frame * k.delta, 1e-6);
            EXPECT_NEAR(Time::unscaledTime(), frame * k.unscaledDelta, 1e-6);
            EXPECT_EQ(Time::frameCount(), frame);
        }
    }
}

TEST_F(TimeTest, MaximumDeltaTimeCanBeChanged) {
    Time::SetMaximumDeltaTime(0.1f);
    Time::BeginFrame(0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    Time::SetMaximumDeltaTime(-1.0f);
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime(), 0.1f) << "a non-positive maximum is ignored";
}

TEST_F(TimeTest, FixedStepsPerFrameFollowTheAccumulator) {
    struct Case {
        float frameSeconds, fixedSeconds, timeScale;
        int frames, totalSteps, mostInOneFrame;
    };
    // In the row of 1 s frames, 1/3 s holds 16 steps with about 0.013 s left over; the rest lifts
    // the next frames to 17, and 16 + 17 + 17 = 50.
    const Case cases[] = {
        {1.0f / 60, 0.02f, 1, 60, 50, 1},  // 50 steps per second at 60 frames per second
        {1.0f / 60, 0.02f, 1, 600, 500, 1},
        {1.0f / 50, 0.02f, 1, 50, 50, 1},  // exactly one step per frame, never 0 then 2
        {1.0f / 30, 0.02f, 1, 30, 50, 2},
        {1.0f / 120, 0.02f, 1, 120, 50, 1},
        {0.1f, 0.02f, 1, 10, 50, 5},
        {1.0f / 60, 1.0f / 60, 1, 60, 60, 1},
        {1.0f, 0.02f, 1, 3, 50, 17},  // each frame clamped to 1/3 s
        {1.0f / 60, 0.02f, 0.5f, 60, 25, 1},
        {1.0f / 60, 0.02f, 2, 60, 100, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.frames << " frames of " << k.frameSeconds << " s, step "
                                          << k.fixedSeconds << " s, scale " << k.timeScale);
        engine::Resets::RunAll();
        Time::SetFixedDeltaTime(k.fixedSeconds);
        Time::SetTimeScale(k.timeScale);
        const std::vector<int> steps = StepsPerFrame(k.frames, k.frameSeconds);
        // The sum alone would also pass if steps came in bursts; the maximum catches a frame with
        // none followed by one with two.
        EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), k.totalSteps);
        EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), k.mostInOneFrame);
        EXPECT_NEAR(Time::fixedTime(), k.totalSteps * k.fixedSeconds, 1e-4);
        EXPECT_LE(Time::fixedTime(), Time::time() + 1e-4f) << "physics never runs ahead of game time";
    }
}

TEST_F(TimeTest, ZeroTimeScaleFreezesGameTimeAndPhysics) {
    // Half a second of normal running first, so that a clock falling back to 0 differs from one
    // that is frozen.
    StepsPerFrame(30, 1.0f / 60);
    const float time = Time::time();
    const float fixedTime = Time::fixedTime();
    const float unscaledTime = Time::unscaledTime();
    Time::SetTimeScale(0.0f);
    const std::vector<int> steps = StepsPerFrame(60, 1.0f / 60);
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), 0);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::fixedTime(), fixedTime);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), unscaledTime + 1.0f, 1e-4) << "real time still runs";
    EXPECT_EQ(Time::frameCount(), 90);
}

TEST_F(TimeTest, InvalidScaleAndStepAreRefusedWithAnError) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Time::SetTimeScale(0.5f);
    Time::SetFixedDeltaTime(0.01f);
    LogCapture log;
    // Zero is missing here because it is the valid freeze, but it is a bad step: no number of
    // empty steps uses up the time gathered. NaN needs its own try, as every ordered comparison
    // with it is false and a plain test for "below zero" lets it through.
    for (float bad : {-1.0f, -0.0001f, nan}) Time::SetTimeScale(bad);
    for (float bad : {0.0f, -0.02f, nan}) Time::SetFixedDeltaTime(bad);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_EQ(log.Count(LogLevel::Error, "timeScale"), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error, "fixedDeltaTime"), 3u);
}

TEST_F(TimeTest, InsideAPhysicsStepDeltaTimeAndTimeReadTheFixedStep) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.1f);  // 0.05 s of game time: two steps due
    // An ASSERT, since the loop below begins exactly two steps; 0.05 s holds two of 0.02 s and
    // leaves 0.01 s over.
    ASSERT_EQ(Time::TakeFixedSteps(), 2);
    for (int step = 1; step <= 2; ++step) {
        Time::BeginFixedStep();
        EXPECT_TRUE(Time::inFixedTimeStep());
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
        EXPECT_FLOAT_EQ(Time::time(), step * 0.02f);
        EXPECT_FLOAT_EQ(Time::fixedTime(), step * 0.02f);
        Time::EndFixedStep();
    }
    EXPECT_FALSE(Time::inFixedTimeStep());
    // Leaving the last step brings back the frame's own values, 0.05 s, not the 0.04 s that
    // physics has reached.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
}

}  // namespace
