/*
 * Checks range tests, integer division, greatest common divisor and remapping with fixed numbers,
 * then follows the time helpers through a simulation. The time test builds on its own earlier
 * steps, so the frame counts add up from the recorded start.
 */
#include "tarvo-tools/core/extensions/MathX.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/extensions/TimeX.h"

namespace {

using TarvoTools::Core::Extensions::MathX;
using TarvoTools::Core::Extensions::TimeX;

TEST(MathX, InsideIncludesBothEnds) {
    EXPECT_TRUE(MathX::Inside(1, 1, 3));
    EXPECT_TRUE(MathX::Inside(3.0f, 1.0f, 3.0f));
    EXPECT_FALSE(MathX::Inside(3.5f, 1.0f, 3.0f));
    EXPECT_FALSE(MathX::Inside(0, 1, 3));
}

TEST(MathX, EuclidianDivisionTruncatesTowardZero) {
    struct Case {
        int p, d, quotient, remainder;
    };
    // The remainder takes the sign of the dividend, so quotient times divisor plus remainder gives
    // the dividend again: -3 * 2 - 1 = -7.
    for (const Case c : {Case{7, 2, 3, 1}, Case{-7, 2, -3, -1}, Case{7, -2, -3, 1}, Case{6, 3, 2, 0}}) {
        // Starts at a value that no case expects, so a remainder left unwritten would show.
        int r = 99;
        EXPECT_EQ(MathX::EuclidianDivision(c.p, c.d, r), c.quotient) << c.p << "/" << c.d;
        EXPECT_EQ(r, c.remainder) << c.p << "/" << c.d;
    }
    int r = 0;
    EXPECT_THROW(MathX::EuclidianDivision(1, 0, r), std::domain_error);
}

TEST(MathX, PGCDOfEitherOrder) {
    EXPECT_EQ(MathX::PGCD(12, 18), 6);
    EXPECT_EQ(MathX::PGCD(18, 12), 6);
    EXPECT_EQ(MathX::PGCD(0, 5), 5);
    EXPECT_EQ(MathX::PGCD(7, 13), 1);
}

TEST(MathX, RemapClampsTheFraction) {
    EXPECT_FLOAT_EQ(MathX::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathX::Remap(-5, 0, 10, 100, 200), 100);
    EXPECT_FLOAT_EQ(MathX::Remap(25, 0, 10, 100, 200), 200);
    // An empty source range has no fraction to compute and gives the start of the target range.
    EXPECT_FLOAT_EQ(MathX::Remap(3, 3, 3, 100, 200), 100);
}

TEST(TimeX, FollowsScaledGameTime) {
    // Each frame lasts 0.1 s, so two frames after the start are 0.2 of 0.5 s, a progression of
    // 0.4.
    engine::Simulation simulation(0.1);
    simulation.RunFrames(1);
    const float start = engine::Time::time();
    EXPECT_FALSE(TimeX::IsTimeUp(start, 0.5f));
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(start, 0.5f), 0.0f);
    simulation.RunFrames(2);
    EXPECT_NEAR(TimeX::TimeProgression(start, 0.5f), 0.4f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    // Ten frames would be a full second, but at time scale 0 they add nothing.
    simulation.RunFrames(10);
    EXPECT_FALSE(TimeX::IsTimeUp(start, 0.5f));
    engine::Time::SetTimeScale(1.0f);
    // Four more frames bring the scaled total to 0.6 s, past the 0.5 s limit, and the progression
    // stops at 1.
    simulation.RunFrames(4);
    EXPECT_TRUE(TimeX::IsTimeUp(start, 0.5f));
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(start, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(TimeX::TimeProgression(start, 0.0f), 1.0f);
}

}  // namespace
