/*
 * Pins down the shared random generator: repeatable streams, ranges with the right ends, and an
 * even spread. The generator's state is static, so every draw, InitState or SetState moves the
 * stream for whatever follows, and the fixture reseeds before each test. Fixed seeds also make the
 * statistical checks give the same result on each run. Draws of exactly 0 and 1 are too rare to
 * wait for, so StateBeforeExtremeValue searches for the states just before them and the float
 * range test replays those.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

using namespace engine;

namespace {

/// Seeds the shared generator per test and puts the seed of a headless run back afterwards.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(20240611); }
    void TearDown() override { Random::InitState(1); }

    /// A generator state whose next `value()` is exactly 0 (`wantOne` false) or exactly 1, found by
    /// walking the stream: both ends come up once in 2^24 draws.
    static Random::State StateBeforeExtremeValue(bool wantOne) {
        // Leaves the shared generator reseeded and far along its stream, so a caller must set a
        // state or seed before drawing again.
        Random::InitState(7);
        // 2^27 draws are eight times the expected wait of 2^24, so a random stream would miss the
        // value only about once in 3000 searches.
        for (int i = 0; i < (1 << 27); ++i) {
            // Has to be copied before the draw; afterwards the state is already past the wanted
            // value.
            const Random::State before = Random::state();
            const float v = Random::value();
            if (v == (wantOne ? 1.0f : 0.0f)) return before;
        }
        // ADD_FAILURE records the failure and carries on; FAIL would not compile in a function
        // that returns a value.
        ADD_FAILURE() << "no extreme value in 2^27 draws";
        return Random::state();
    }
};

TEST_F(RandomTest, SameSeedGivesTheSameStreamAndStateRestoresIt) {
    auto draw = [] {
        std::vector<float> values;
        // Even positions draw an int and odd ones a float, so the comparison also covers the two
        // kinds of draw interleaved.
        for (int i = 0; i < 100; ++i) values.push_back(i % 2 ? Random::value() : static_cast<float>(Random::Range(0, 1000)));
        return values;
    };
    Random::InitState(42);
    const std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);

    Random::InitState(42);
    // Moves 100 draws into the stream, so the saved state is one that reseeding alone would not
    // give.
    draw();
    const Random::State middle = Random::state();
    const std::vector<float> after = draw();
    Random::SetState(middle);
    EXPECT_EQ(draw(), after);
}

TEST_F(RandomTest, ValueStaysWithinZeroAndOne) {
    double sum = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 100000 uniform draws strays by about 0.0009 (0.289 divided by the square root of
    // 100000), so 0.01 leaves roughly eleven times that.
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST_F(RandomTest, FloatRangeReachesBothEndsAndNeverLeavesThem) {
    struct Case {
        float min, max;
    };
    // Besides plain ranges: equal ends, reversed ends, a width of 6e38 that overflows a float,
    // ends of very different size, and 16777216 with 16777218, which are neighbouring floats.
    // Computing min + (max - min) * t directly would fail on the overflowing one.
    const Case cases[] = {{0.0f, 1.0f},       {-2.5f, 7.25f},     {0.1f, 0.3f},   {0.7f, 2.3f},
                          {-0.3f, -0.1f},     {1e-7f, 0.3f},      {5.0f, 5.0f},   {3.0f, -1.0f},
                          {-3e38f, 3e38f},    {1000.1f, 1000.3f}, {-1e30f, 1.0f}, {16777216.0f, 16777218.0f}};
    // Searched once, outside the loop, because each search may take up to 2^27 draws.
    const Random::State beforeZero = StateBeforeExtremeValue(false);
    const Random::State beforeOne = StateBeforeExtremeValue(true);
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << k.min << ", " << k.max << ")");
        // Sorted for the bounds check only: Range(3, -1) still starts at 3 for a draw of 0 and
        // ends at -1 for a draw of 1.
        const float low = std::min(k.min, k.max), high = std::max(k.min, k.max);
        Random::SetState(beforeZero);
        EXPECT_EQ(Random::Range(k.min, k.max), k.min) << "value() 0 gives the first end";
        Random::SetState(beforeOne);
        EXPECT_EQ(Random::Range(k.min, k.max), k.max) << "value() 1 gives the second end";
        Random::InitState(99);
        for (int i = 0; i < 2000; ++i) {
            const float r = Random::Range(k.min, k.max);
            ASSERT_TRUE(r >= low && r <= high) << r;
        }
    }
}

TEST_F(RandomTest, IntRangeExcludesMaxAndHitsEveryValue) {
    struct Case {
        int min, max;
    };
    // {10, 11} leaves only the value 10, and {-7, -2} gives the five values from -7 to -3.
    const Case cases[] = {{0, 2}, {-3, 4}, {10, 11}, {-7, -2}, {0, 10}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << k.min << ", " << k.max << ")");
        std::map<int, int> hits;
        // The map is ordered by key, so its first and last entries are the smallest and largest
        // values drawn.
        for (int i = 0; i < 2000; ++i) ++hits[Random::Range(k.min, k.max)];
        EXPECT_EQ(hits.begin()->first, k.min);
        EXPECT_EQ(hits.rbegin()->first, k.max - 1);
        EXPECT_EQ(hits.size(), static_cast<std::size_t>(k.max - k.min)) << "every value in [min, max) comes up";
    }
}

TEST_F(RandomTest, IntRangeWithoutRoomGivesMinAndWideRangesStayInside) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed int ends give min, unlike the float version, which runs downwards.
    EXPECT_EQ(Random::Range(7, 3), 7);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MAX), INT_MAX);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width here is 2^32 - 1, which doesn't fit an int, so a signed max - min would
        // overflow.
        const int r = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
        sawNegative |= r < 0;
        sawPositive |= r > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST_F(RandomTest, IntRangeIsRoughlyUniform) {
    struct Case {
        int min, max, draws;
    };
    // Three-way ranges don't divide 2^32: that's where a biased reduction shows.
    const Case cases[] = {{0, 10, 100000}, {0, 3, 60000}, {-50, 50, 200000}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << k.min << ", " << k.max << ")");
        const int buckets = k.max - k.min;
        std::vector<int> counts(static_cast<std::size_t>(buckets), 0);
        // Shifted by min to give an index: for {-50, 50}, -50 lands in bucket 0 and 49 in bucket
        // 99.
        for (int i = 0; i < k.draws; ++i) ++counts[static_cast<std::size_t>(Random::Range(k.min, k.max) - k.min)];
        const double expected = static_cast<double>(k.draws) / buckets;
        double chiSquare = 0;
        // The limit is 47 for 10 buckets and 26 for 3. The added 20 matters for the small case: 3
        // * 2 = 6 alone would be passed by chance about once in 20.
        for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
        // Loose: about three times the degrees of freedom, far above chance for a sound generator.
        EXPECT_LT(chiSquare, 3.0 * (buckets - 1) + 20) << "chi-square over " << buckets << " buckets";
    }
}

TEST_F(RandomTest, InsideUnitCircleFillsTheDiscEvenly) {
    int innerHalf = 0;
    for (int i = 0; i < 40000; ++i) {
        const Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
        // Using a plain draw as the radius would put half the points in here instead of a quarter,
        // bunching them at the centre.
        if (p.magnitude() < 0.5f) ++innerHalf;
    }
    EXPECT_NEAR(innerHalf / 40000.0, 0.25, 0.02) << "a quarter of the area lies within radius 0.5";
}

}  // namespace
