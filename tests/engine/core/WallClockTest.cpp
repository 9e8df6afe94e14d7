/*
 * Exercises the process-wide wall clock in its two modes: simulated, where time stands still until
 * Advance moves it, and system, where Advance has no effect. The mode is static state that
 * outlives a test, so the fixture puts the system clock back on both sides of each one, and a test
 * that wants simulated time switches to it itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

#include "engine/core/WallClock.h"

using namespace engine;

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

/// Every test starts and ends on the system clock, as a process does.
class WallClockTest : public ::testing::Test {
protected:
    void SetUp() override { WallClock::UseSystem(); }
    void TearDown() override { WallClock::UseSystem(); }
};

TEST_F(WallClockTest, TheSimulatedClockStartsOnNewYearsDay2024AtMidnightUtc) {
    WallClock::UseSimulated();
    const auto day = std::chrono::floor<std::chrono::days>(WallClock::Now());
    EXPECT_EQ(std::chrono::year_month_day(day),
              std::chrono::year_month_day(std::chrono::year(2024), std::chrono::January, std::chrono::day(1)));
    // day is the reading cut down to whole days, so equality means no hours, minutes or fractions
    // were left over.
    EXPECT_EQ(WallClock::Now(), day) << "at midnight";
    EXPECT_EQ(WallClock::Now(), WallClock::Now()) << "it stands still between frames";
}

TEST_F(WallClockTest, UnixSecondsRoundDown) {
    struct Case {
        milliseconds at;
        std::int64_t unixSeconds;
    };
    // Rounding down and cutting off differ only below zero: -500 ms has to give -1, where plain
    // integer division would give 0.
    for (const Case& c : {Case{milliseconds(1'000'999), 1000}, Case{milliseconds(1'001'000), 1001},
                          Case{milliseconds(-500), -1}}) {
        WallClock::UseSimulated(WallClock::TimePoint(c.at));
        EXPECT_EQ(WallClock::UnixSeconds(), c.unixSeconds) << c.at.count() << " ms";
    }
}

TEST_F(WallClockTest, OnlyAPositiveFiniteLengthMovesTheSimulatedClock) {
    struct Case {
        double seconds;
        double moved;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    for (const Case& c : {Case{0.25, 0.25}, Case{0.0, 0.0}, Case{-1.0, 0.0}, Case{nan, 0.0}, Case{infinity, 0.0}}) {
        WallClock::UseSimulated();
        const WallClock::TimePoint before = WallClock::Now();
        WallClock::Advance(c.seconds);
        EXPECT_EQ(std::chrono::duration<double>(WallClock::Now() - before).count(), c.moved) << c.seconds;
    }
}

TEST_F(WallClockTest, TheSystemClockIsNotMovedByHand) {
    EXPECT_FALSE(WallClock::simulated());
    const auto before = std::chrono::system_clock::now();
    WallClock::Advance(3600.0);
    const WallClock::TimePoint read = WallClock::Now();
    EXPECT_GE(read, before);
    // The bound is far below the 3600 s asked for, yet leaves room for a slow machine between the
    // two readings.
    EXPECT_LT(read - before, std::chrono::minutes(1));
}

}  // namespace
