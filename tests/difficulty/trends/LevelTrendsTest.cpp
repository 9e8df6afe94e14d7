// Difficulty rises across the shipped levels: the bot keeps fewer vehicles and a player who never
// steers loses sooner. Reads the records the per-level trials leave (ctest runs them first).
//
// Why not "each level harder than the one before": one seed more or less moves a level's mean by a
// tenth of a vehicle, so neighbours may swap. The checks are the rank correlation of the per-level
// means with the level number (the whole order falls) and the means of four groups of consecutive
// levels (each quarter of the game is harder than the one before).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TrialRecord.h"
#include "Trend.h"
#include "app/LevelTrial.h"

namespace difficulty {
namespace {

/// Rank correlation a falling figure must reach at least (in absolute value).
constexpr double kFallingCorrelation = -0.8;
constexpr std::size_t kGroups = 4;

std::string Join(const std::vector<double>& values) {
    std::string text;
    for (double v : values) text += (text.empty() ? "" : " ") + std::to_string(v).substr(0, 5);
    return text;
}

TEST(TrendMeasures, RanksShareTiesAndGroupsSplitAsEvenlyAsTheyCan) {
    EXPECT_EQ(Ranks({3.0, 1.0, 2.0, 2.0}), (std::vector<double>{4.0, 1.0, 2.5, 2.5}));
    EXPECT_EQ(GroupMeans({1, 2, 3, 4, 5, 6, 7}, 3), (std::vector<double>{2.0, 4.5, 6.5}));
    EXPECT_EQ(GroupMeans({5, 1}, 4), (std::vector<double>{5.0, 1.0})) << "no empty groups";
}

TEST(TrendMeasures, CorrelationReadsTheWholeOrderNotSingleSteps) {
    struct Case {
        const char* what;
        std::vector<double> values;
        bool falls;
    };
    const std::vector<Case> cases = {
        {"falling", {4, 3.8, 3.5, 3.1, 2.6, 2.2}, true},
        {"flat start, then falling", {4, 4, 4, 4, 3.6, 3.1, 2.8, 2.7, 2.6, 2.5, 1.7, 1.2}, true},
        {"one neighbour pair swapped", {4, 3.6, 3.8, 3.1, 2.9, 2.4, 2.5, 2.0}, true},
        {"flat", {3, 3, 3, 3, 3, 3}, false},
        {"rising", {1, 2, 3, 4}, false},
        {"falls then climbs back", {4, 3, 2, 1, 2, 3, 4}, false},
        {"noise around a level", {3, 2.5, 3.2, 2.8, 3.1, 2.7, 3.0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RankCorrelationWithPosition(c.values) <= kFallingCorrelation, c.falls)
            << c.what << ": " << RankCorrelationWithPosition(c.values);
    EXPECT_DOUBLE_EQ(RankCorrelationWithPosition({5, 4, 3, 2, 1}), -1.0);
}

TEST(TrendMeasures, GroupsMustEachFallBelowTheOneBefore) {
    EXPECT_TRUE(StrictlyFalling(GroupMeans({4, 4, 4, 3.6, 3.8, 3.1, 2.8, 2.9, 2.6, 2.5, 1.7, 1.2}, 4)));
    EXPECT_FALSE(StrictlyFalling(GroupMeans({4, 4, 4, 3, 3, 3, 3, 3, 3, 2, 2, 2}, 4))) << "a flat quarter";
    EXPECT_FALSE(StrictlyFalling({2, 3}));
}

/// Per-level means of the records every shipped level's trials left.
class ShippedLevelTrends : public testing::Test {
protected:
    void SetUp() override {
        const int count = app::ShippedLevelCount(Assets());
        ASSERT_GE(count, static_cast<int>(kGroups) * 2) << "too few levels to speak of a trend";
        for (int index = 0; index < count; ++index) {
            const std::optional<TrialRecord> record = ReadRecord(index);
            ASSERT_TRUE(record) << "no trial record for level index " << index << " at " << RecordFile(index)
                                << " (its trials entry failed or did not run)";
            ASSERT_EQ(record->botLife.size(), static_cast<std::size_t>(kSeeds)) << record->level;
            ASSERT_EQ(record->passiveSeconds.size(), static_cast<std::size_t>(kSeeds)) << record->level;
            botLife.push_back(Mean(std::vector<double>(record->botLife.begin(), record->botLife.end())));
            passiveSeconds.push_back(Mean(record->passiveSeconds));
        }
    }
    std::vector<double> botLife;
    std::vector<double> passiveSeconds;
};

TEST_F(ShippedLevelTrends, TheBotKeepsFewerVehiclesLevelAfterLevel) {
    const double correlation = RankCorrelationWithPosition(botLife);
    EXPECT_LE(correlation, kFallingCorrelation) << "bot life left by level: " << Join(botLife);
    const std::vector<double> groups = GroupMeans(botLife, kGroups);
    EXPECT_TRUE(StrictlyFalling(groups)) << "bot life left by quarter of the levels: " << Join(groups);
}

TEST_F(ShippedLevelTrends, APlayerWhoNeverSteersLosesSoonerLevelAfterLevel) {
    const double correlation = RankCorrelationWithPosition(passiveSeconds);
    EXPECT_LE(correlation, kFallingCorrelation) << "seconds to lose by level: " << Join(passiveSeconds);
    const std::vector<double> groups = GroupMeans(passiveSeconds, kGroups);
    EXPECT_TRUE(StrictlyFalling(groups)) << "seconds to lose by quarter of the levels: " << Join(groups);
}

}  // namespace
}  // namespace difficulty
