/*
 * Checks the eight progress event names built from a level's statistics: their text, their order,
 * how numbers are rounded, and that a reused array keeps nothing from an earlier call.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "levels/LevelStatistics.h"

namespace FlowTests {
namespace {

using Levels::LevelStatistics;
using Levels::PlayerProgressEventNames;

// Starts from empty strings, so the result can serve as the reference for the test that reuses an
// array.
std::array<std::string, 8> NamesOf(const LevelStatistics& statistics) {
    std::array<std::string, 8> names;
    PlayerProgressEventNames(statistics, names);
    return names;
}

TEST(LevelStatisticsTest, EightNamesInTheOrderTheyAreSent) {
    // 7 of 10 gives 70 percent and 41.6 rounds to 42. Each kind's count comes just before its
    // moved number: 1 of 3 gives 33 and 2 of 4 gives 50. The names are sent in another order:
    // percentages, then counts, then moved.
    const LevelStatistics statistics{7, 10, 41.6f, 3, 1, 4, 2};
    const std::array<std::string, 8> expected = {
        "PlayerProgress:LifePercent:70", "PlayerProgress:DistTraveled:42", "PlayerProgress:ObjYesPerc:33",
        "PlayerProgress:ObjNoPerc:50",   "PlayerProgress:ObjYesCount:3",   "PlayerProgress:ObjNoCount:4",
        "PlayerProgress:ObjYesMoved:1",  "PlayerProgress:ObjNoMoved:2"};
    EXPECT_EQ(NamesOf(statistics), expected);
}

TEST(LevelStatisticsTest, NamesWrittenAgainReplaceTheLongerOnesOfAnEarlierWin) {
    std::array<std::string, 8> names;
    // Fills the strings with longer numbers first, so that digits left over from them would show
    // after the shorter values written next.
    PlayerProgressEventNames({999999, 1, 123456.0f, 999999, 999999, 888888, 888888}, names);
    PlayerProgressEventNames({7, 10, 41.6f, 3, 1, 4, 2}, names);
    EXPECT_EQ(names, NamesOf({7, 10, 41.6f, 3, 1, 4, 2}));
    EXPECT_EQ(names[0], "PlayerProgress:LifePercent:70");
    EXPECT_EQ(names[7], "PlayerProgress:ObjNoMoved:2");
}

// The expected texts hold only the number after the last colon; the test adds the name in front.
struct RoundingCase {
    LevelStatistics statistics;
    const char* lifePercent;
    const char* distance;
    const char* usefulPercent;
    const char* uselessPercent;
};

class LevelStatisticsRoundingTest : public testing::TestWithParam<RoundingCase> {};

// Rounding halves up would give 13 for 12.5 and 3 for 2.5, while cutting off the fraction would
// give 37 for 37.5. The cases need ties on both sides of an even number to tell these apart.
TEST_P(LevelStatisticsRoundingTest, RoundsHalvesToEven) {
    const std::array<std::string, 8> names = NamesOf(GetParam().statistics);
    EXPECT_EQ(names[0], std::string("PlayerProgress:LifePercent:") + GetParam().lifePercent);
    EXPECT_EQ(names[1], std::string("PlayerProgress:DistTraveled:") + GetParam().distance);
    EXPECT_EQ(names[2], std::string("PlayerProgress:ObjYesPerc:") + GetParam().usefulPercent);
    EXPECT_EQ(names[3], std::string("PlayerProgress:ObjNoPerc:") + GetParam().uselessPercent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStatisticsRoundingTest,
    testing::Values(
        // 1 × 100 / 8 = 12.5 → 12; 2.5 → 2; 1 × 100 / 3 = 33.33… → 33; 2 × 100 / 3 = 66.67 → 67.
        RoundingCase{{1, 8, 2.5f, 3, 1, 3, 2}, "12", "2", "33", "67"},
        // 3 × 100 / 8 = 37.5 → 38; 3.5 → 4; 5 × 100 / 8 = 62.5 → 62; 1 × 100 / 200 = 0.5 → 0.
        RoundingCase{{3, 8, 3.5f, 8, 5, 200, 1}, "38", "4", "62", "0"},
        // All parked, nothing moved.
        RoundingCase{{10, 10, 0.49f, 5, 0, 2, 0}, "100", "0", "0", "0"},
        // No obstacle of a kind (and no starting vehicle) send 0 rather than a NaN's integer.
        RoundingCase{{0, 0, 120.5f, 0, 0, 0, 0}, "0", "120", "0", "0"}));

}  // namespace
}  // namespace FlowTests
