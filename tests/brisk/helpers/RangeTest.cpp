/*
 * Tests two min-max value types, one of floats and one of ints, for clamping, containment,
 * conversion to and from vectors, and random draws. Both ends belong to a range, for the int draw
 * too. The random tests create a Simulation first and draw from the shared engine generator, so
 * setting its seed again repeats a sequence.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "brisk/helpers/Range.h"
#include "brisk/helpers/RangeInt.h"
#include "engine/core/Random.h"
#include "engine/loop/Simulation.h"

namespace {

using BriskKit::Range;
using BriskKit::RangeInt;

TEST(RangeTest, PercentAndLerpClampToTheEnds) {
    const Range range(2, 4);
    EXPECT_FLOAT_EQ(range.Percent(5), 1);
    EXPECT_FLOAT_EQ(range.Percent(1), 0);
    // (3.5 - 2) / (4 - 2) = 0.75. Lerp goes the other way: 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(range.Percent(3.5f), 0.75f);
    EXPECT_FLOAT_EQ(range.Lerp(1.5f), 4);
    EXPECT_FLOAT_EQ(range.Lerp(-1), 2);
    EXPECT_FLOAT_EQ(range.Lerp(0.25f), 2.5f);
}

TEST(RangeTest, ContainIncludesBothEndsAndClampLimits) {
    const Range range(-1, 1);
    EXPECT_TRUE(range.Contain(-1));
    EXPECT_TRUE(range.Contain(1));
    EXPECT_FALSE(range.Contain(1.0001f));
    EXPECT_FLOAT_EQ(range.Clamp(7), 1);
    EXPECT_FLOAT_EQ(range.Clamp(-7), -1);
    EXPECT_FLOAT_EQ(range.Clamp(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Range(1, 5).Magnitude(), 4);
    EXPECT_FLOAT_EQ(Range(1, 5).Center(), 3);
}

TEST(RangeTest, VectorConversionsAndText) {
    const Range range(engine::Vector2{0.5f, 3});
    EXPECT_EQ(range.min, 0.5f);
    EXPECT_EQ(range.max, 3);
    EXPECT_EQ(range.ToVector2(), (engine::Vector2{0.5f, 3}));
    EXPECT_EQ(range.ToString(), "min: 0.5 - max: 3");
    EXPECT_EQ(RangeInt(-2, 7).ToString(), "min: -2 - max: 7");
}

TEST(RangeTest, RandomStaysInsideAndFollowsTheSharedSeed) {
    engine::Simulation simulation(1.0 / 60.0, 42);
    const Range range(3, 4);
    float first[8];
    for (float& value : first) {
        value = range.Random();
        EXPECT_TRUE(range.Contain(value)) << value;
    }
    // The simulation was seeded with 42 as well, so going back to that seed must replay the same
    // eight draws exactly.
    engine::Random::InitState(42);
    for (const float value : first) EXPECT_EQ(range.Random(), value);
}

TEST(RangeIntTest, RandomYieldsEveryValueIncludingTheMaximum) {
    engine::Simulation simulation;
    std::set<int> seen;
    // With 300 even draws from three values, missing one by chance is practically impossible, so a
    // gap means that a value cannot be drawn.
    for (int i = 0; i < 300; ++i) seen.insert(RangeInt(1, 3).Random());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(RangeIntTest, RandomAtTheLargestIntDoesNotOverflow) {
    engine::Simulation simulation;
    std::set<int> seen;
    // An upper bound computed as max + 1 would overflow int here, so the draw has to reach INT_MAX
    // some other way.
    for (int i = 0; i < 200; ++i) seen.insert(RangeInt(INT_MAX - 1, INT_MAX).Random());
    EXPECT_EQ(seen, (std::set<int>{INT_MAX - 1, INT_MAX}));
    EXPECT_EQ(RangeInt(5, 5).Random(), 5);
}

TEST(RangeIntTest, FromVectorRoundsHalvesToEven) {
    const RangeInt range(engine::Vector2{2.5f, 3.5f});
    EXPECT_EQ(range.min, 2);
    EXPECT_EQ(range.max, 4);
    // -1.5 lies half way between -2 and -1 and goes to the even -2.
    const RangeInt negative(engine::Vector2{-1.5f, 0.4f});
    EXPECT_EQ(negative.min, -2);
    EXPECT_EQ(negative.max, 0);
}

TEST(RangeIntTest, CenterTruncatesTowardZeroAndClampLimits) {
    EXPECT_EQ(RangeInt(1, 4).Center(), 2);
    // -5 / 2 truncates to -2, where rounding down would give -3.
    EXPECT_EQ(RangeInt(-4, -1).Center(), -2);
    EXPECT_EQ(RangeInt(1, 4).Magnitude(), 3);
    EXPECT_EQ(RangeInt(1, 4).Clamp(9), 4);
    EXPECT_EQ(RangeInt(1, 4).Clamp(-9), 1);
    EXPECT_TRUE(RangeInt(1, 4).Contain(4));
    EXPECT_FALSE(RangeInt(1, 4).Contain(5));
    EXPECT_EQ(RangeInt(1, 4).ToVector2(), (engine::Vector2{1, 4}));
}

}  // namespace
