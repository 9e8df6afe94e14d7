/*
 * Checks SubtractiveRandom against a second implementation that is given the same seed and drawn
 * in step with it. The reference fills a table from the seed, mixes it four times, and then makes
 * each draw by subtracting two entries and storing the result back. Doubles and bounded integers
 * are expected to use up one draw each, so both generators must advance equally.
 */
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TarvoTools::Core::Extensions::SubtractiveRandom;

/// The value a 32-bit register holds after computing `value`.
long long As32Bits(long long value) {
    // Keeps the low 32 bits and reads the top one as the sign: 2147483648 becomes -2147483648,
    // while -5 comes back unchanged.
    value &= 0xFFFFFFFFLL;
    return value >= 0x80000000LL ? value - 0x100000000LL : value;
}

/// A second, deliberately plain transcription of the classic ran3 seeding and draw, with a 1-based
/// table kept in a std::vector and 64-bit arithmetic brought back to 32 bits after each subtraction.
class ReferenceRan3 {
public:
    explicit ReferenceRan3(long long seed) : table(56) {
        const long long mbig = 2147483647, mseed = 161803398;
        // The magnitude of INT_MIN is 2147483648, one above mbig, so it is replaced by mbig. That
        // makes the lowest and the highest seed give the same sequence.
        const long long magnitude = seed == INT_MIN ? mbig : std::llabs(seed);
        long long mj = mseed - magnitude;
        table[55] = mj;
        long long mk = 1;
        for (int i = 1; i <= 54; ++i) {
            // Since 21 and 55 share no factor, the steps visit slots 1 to 54 once each and never
            // slot 0. With seed 0, slot 21 gets 1, slot 42 gets 161803397, and the next
            // difference, -161803396, is raised to 1985680251.
            const int ii = (21 * i) % 55;
            table[ii] = mk;
            mk = As32Bits(mj - mk);
            if (mk < 0) mk += mbig;
            mj = table[ii];
        }
        for (int round = 0; round < 4; ++round)
            for (int i = 1; i <= 55; ++i) {
                // The partner lies 31 slots ahead, wrapping past 55: slot 1 uses 32, slot 25 uses
                // 1. The table changes in place, so slots from 25 on subtract values already
                // updated in this round.
                table[i] = As32Bits(table[i] - table[1 + (i + 30) % 55]);
                if (table[i] < 0) table[i] += mbig;
            }
    }
    long long Draw() {
        // Both positions cycle through 1 to 55 and stay 21 apart, so the first draw is slot 1
        // minus slot 22.
        inext = inext % 55 + 1;
        inextp = inextp % 55 + 1;
        long long value = As32Bits(table[inext] - table[inextp]);
        // Lowering this one value keeps a draw divided by 2147483647 below 1.
        if (value == 2147483647) --value;
        if (value < 0) value += 2147483647;
        table[inext] = value;
        return value;
    }

private:
    std::vector<long long> table;
    int inext = 0;
    int inextp = 21;
};

class SubtractiveRandomSeeds : public testing::TestWithParam<std::int32_t> {};

TEST_P(SubtractiveRandomSeeds, MatchesThePlainTranscriptionForManyDraws) {
    SubtractiveRandom random(GetParam());
    ReferenceRan3 reference(GetParam());
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(random.Next(), reference.Draw()) << "draw " << i;
}

// The seed 161803398 equals mseed and starts the table from 0; the others cover both signs and
// both ends of the range.
INSTANTIATE_TEST_SUITE_P(Seeds, SubtractiveRandomSeeds,
                         testing::Values(0, 1, 42, 161803398, 2147483647, -1, -42, INT_MIN));

TEST(SubtractiveRandom, KnownFirstDrawsOfSeedZero) {
    // Worked by hand through the seeding above: the values every platform must agree on.
    SubtractiveRandom random(0);
    EXPECT_EQ(random.Next(), 1559595546);
    EXPECT_EQ(random.Next(), 1755192844);
    EXPECT_EQ(random.Next(), 1649316166);
}

TEST(SubtractiveRandom, NegativeSeedCountsByItsAbsoluteValueAndLowestAsHighest) {
    SubtractiveRandom negative(-1234), positive(1234);
    SubtractiveRandom lowest(INT_MIN), highest(INT_MAX);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(negative.Next(), positive.Next());
        EXPECT_EQ(lowest.Next(), highest.Next());
    }
}

TEST(SubtractiveRandom, DoublesStayInTheHalfOpenUnitInterval) {
    SubtractiveRandom random(7);
    ReferenceRan3 reference(7);
    for (int i = 0; i < 1000; ++i) {
        const double value = random.NextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        ASSERT_DOUBLE_EQ(value, reference.Draw() / 2147483647.0);
    }
}

TEST(SubtractiveRandom, BoundedDrawsScaleTheDoubleAndRefuseNegativeBounds) {
    SubtractiveRandom random(3);
    ReferenceRan3 reference(3);
    for (int i = 0; i < 500; ++i) {
        // The cast drops the fraction: a draw of 1559595546 scales to about 7.26 and gives 7.
        const int expected = static_cast<int>(reference.Draw() / 2147483647.0 * 10);
        ASSERT_EQ(random.Next(10), expected);
    }
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_THROW(random.Next(-1), std::out_of_range);
}

}  // namespace
