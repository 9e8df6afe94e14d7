/*
 * Checks how wall time becomes session playtime, by moving a simulated clock and reading the
 * running total. The clock has to run one frame before it counts; after that a frame adds its wall
 * time, held between 0 and 1 second. Level times are checked against the same stepping, through
 * the event recorded when a level completes.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace QuillManagerTests {
namespace {

using AnalyticsTimeTest = AnalyticsTest;

struct FrameCase {
    const char* what;
    double frameSeconds;
    double setBackSeconds;
    float added;
};

TEST_F(AnalyticsTimeTest, AFrameAddsItsWallTimeButNeverMoreThanOneSecondNorLessThanNone) {
    const FrameCase cases[] = {
        {"a short frame", 0.25, 0.0, 0.25f},
        {"exactly one second", 1.0, 0.0, 1.0f},
        {"a 5 s stall or a return from the background", 5.0, 0.0, 1.0f},
        {"a wall clock set back an hour", 0.25, 3600.0, 0.0f},
    };
    AnalyticsTime* time = StartedClock();
    ASSERT_NE(time, nullptr);
    for (const FrameCase& c : cases) {
        const float before = time->SessionPlaytime();
        // Moved before the frame, so the frame's own length comes on top: 3600 s back and 0.25 s
        // forward leave the clock 3599.75 s behind its last reading, which must add 0 and not a
        // negative amount.
        SetBack(c.setBackSeconds);
        Frame(c.frameSeconds);
        EXPECT_FLOAT_EQ(time->SessionPlaytime() - before, c.added) << c.what;
    }
}

TEST_F(AnalyticsTimeTest, TimeBeforeTheClockStartedDoesNotCount) {
    AnalyticsTime* time = AnalyticsTime::Current();
    Frame(30.0);  // starts it: "now" is taken at its first frame
    Frame(0.5);
    EXPECT_FLOAT_EQ(time->SessionPlaytime(), 0.5f);
}

TEST_F(AnalyticsTimeTest, TheSessionCountsTheFramesRealTimeWhileTheGameIsPaused) {
    AnalyticsTime* time = StartedClock();
    engine::Time::SetTimeScale(0.0f);
    const float gameTime = engine::Time::time();
    for (int i = 0; i < 600; ++i) Frame(1.0 / 60.0);
    EXPECT_NEAR(time->SessionPlaytime(), 10.0f, 1e-3f) << "ten seconds of frames, at no time scale";
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still meanwhile";
}

TEST_F(AnalyticsTimeTest, ALevelPlayedAfterAnHourOfSessionIsTimedToTheMillisecond) {
    // The clock's own frame hook, without the rest of the frame: an hour of 60 Hz frames is 216,000.
    AnalyticsTime* time = StartedClock();
    // The wall clock has to advance before Update reads it, or the step would be counted one call
    // late and the last one lost.
    const auto frames = [time](int count) {
        for (int i = 0; i < count; ++i) {
            engine::WallClock::Advance(1.0 / 60.0);
            time->Update();
        }
    };
    frames(60 * 3600);
    EXPECT_NEAR(time->SessionPlaytime(), 3600.0f, 1e-3f) << "every frame counted whole";
    LevelEvent* level = Analytics::GetLevel(2);
    level->ProgressionStart();
    frames(60 * 60);
    level->ProgressionComplete();
    ASSERT_TRUE(Events().back().value.has_value());
    EXPECT_EQ(Events().back().eventId, "Time:Level_0002");
    EXPECT_NEAR(*Events().back().value, 60.0, 1e-3);
}

TEST_F(AnalyticsTimeTest, FirstUseCreatesOneClockThatLastsTheRun) {
    // Instance reports without creating, so it shows that nothing existed before Current was
    // called.
    ASSERT_EQ(AnalyticsTime::Instance(), nullptr);
    AnalyticsTime* first = AnalyticsTime::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AnalyticsTime::Current(), first);
    EXPECT_EQ(first->sceneObject().scene(), engine::SceneManager::persistentScene());
}

}  // namespace
}  // namespace QuillManagerTests
