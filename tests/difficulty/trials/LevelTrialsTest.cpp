// Each shipped level played from a fresh boot over ten seeds, by the autoplay bot and by a player
// who taps to start and never steers. One ctest entry a level, so the levels play in parallel; each
// leaves its record for the trend entries (tests/difficulty/trends).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TrialRecord.h"
#include "app/LevelTrial.h"

namespace difficulty {
namespace {

/// Indices of the shipped levels, read when the tests are listed.
std::vector<int> ShippedLevels() {
    std::vector<int> indices;
    for (int i = 0; i < app::ShippedLevelCount(Assets()); ++i) indices.push_back(i);
    return indices;
}

/// "Level_07" for index 6: the level the first pass of the progression plays there.
std::string LevelName(int index) {
    char name[24];
    std::snprintf(name, sizeof name, "Level_%02d", index + 1);
    return name;
}

class LevelTrials : public testing::TestWithParam<int> {};

TEST_P(LevelTrials, TheBotWinsEightInTenAndAPlayerWhoNeverSteersLosesEveryTime) {
    const int index = GetParam();
    std::error_code ignored;
    std::filesystem::remove(RecordFile(index), ignored);  // no stale record if this run fails

    TrialRecord record;
    record.level = LevelName(index);
    int botWins = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const app::LevelTrialResult bot = app::PlayLevelTrial(Assets(), index, seed, app::TrialPlayer::Bot);
        const app::LevelTrialResult idle = app::PlayLevelTrial(Assets(), index, seed, app::TrialPlayer::Passive);
        ASSERT_EQ(bot.error, "");
        ASSERT_EQ(idle.error, "");
        EXPECT_EQ(bot.level, record.level) << "seed " << seed;
        EXPECT_EQ(idle.level, record.level) << "seed " << seed;
        EXPECT_TRUE(bot.won || bot.lost) << "the bot's game did not end, seed " << seed;
        EXPECT_TRUE(idle.lost) << "a player who never steers must lose, seed " << seed << " (won: " << idle.won
                               << ", " << idle.playSeconds << " s)";
        botWins += bot.won ? 1 : 0;
        record.botLife.push_back(bot.lifeLeft);
        record.botWon.push_back(bot.won);
        record.passiveSeconds.push_back(idle.playSeconds);
        record.passiveLost.push_back(idle.lost);
    }
    EXPECT_GE(botWins * 10, kSeeds * 8) << record.level << ": the bot won " << botWins << " of " << kSeeds;
    ASSERT_TRUE(WriteRecord(index, record)) << RecordFile(index);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelTrials, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<int>& tested) { return LevelName(tested.param); });

}  // namespace
}  // namespace difficulty
