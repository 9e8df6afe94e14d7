/*
 * Checks the session clock, which sums the wall time between frames, limited to 0 to 1 s for each
 * frame.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "engine/core/SceneManager.h"

namespace QuillManagerTests {
namespace {

using AnalyticsTimeTest = AnalyticsTest;

struct FrameCase {
    const char* what;
    double wallSeconds;
    float added;
};

TEST_F(AnalyticsTimeTest, AFrameAddsItsWallTimeButNeverMoreThanOneSecondNorLessThanNone) {
    const FrameCase cases[] = {
        {"a short frame", 0.25, 0.25f},
        {"exactly one second", 1.0, 1.0f},
        {"a 5 s stall or a return from the background", 5.0, 1.0f},
        {"a wall clock set back an hour", -3600.0, 0.0f},
    };
    AnalyticsTime* time = StartedClock();
    ASSERT_NE(time, nullptr);
    for (const FrameCase& c : cases) {
        // The clock keeps running through the cases, so each one is judged by its difference; the
        // total goes 0.25, 1.25, 2.25, 2.25.
        const float before = time->SessionPlaytime();
        Frame(c.wallSeconds);
        EXPECT_FLOAT_EQ(time->SessionPlaytime() - before, c.added) << c.what;
    }
}

TEST_F(AnalyticsTimeTest, TimeBeforeTheClockStartedDoesNotCount) {
    AnalyticsTime* time = AnalyticsTime::Current();
    Advance(30.0);
    simulation.RunFrames(1);  // starts it: "now" is taken as the previous frame
    Frame(0.5);
    EXPECT_FLOAT_EQ(time->SessionPlaytime(), 0.5f);
}

TEST_F(AnalyticsTimeTest, FirstUseCreatesOneClockThatLastsTheRun) {
    // `Instance` only looks the clock up, whereas `Current` creates it when there is none.
    ASSERT_EQ(AnalyticsTime::Instance(), nullptr);
    AnalyticsTime* first = AnalyticsTime::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AnalyticsTime::Current(), first);
    // Living in the persistent scene lets the clock survive the unloading of levels.
    EXPECT_EQ(first->sceneObject().scene(), engine::SceneManager::persistentScene());
}

}  // namespace
}  // namespace QuillManagerTests
