/*
 * Pins which level a progression answers for an index, first on hand-built loops and then on the
 * progression the game ships. The last loop in the list whose levelMin is not above the index
 * answers; the distance from levelMin picks the step and that step's turn. A step plays its levels
 * in blocks, one seeded order per block, with the first level kept in front. Answers from loops
 * are cached by index, while the default level, used when no loop can answer, is not. The shipped
 * tests read the real content folder, so they also fail when the data breaks these expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "levels/LevelDataDefault.h"
#include "levels/LevelProgression.h"
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

namespace FlowTests {
namespace {

using Levels::LevelData;
using Levels::LevelProgression;
using Loop = LevelProgression::Loop;
using Step = LevelProgression::Step;

// Turns a string into a list of single letters, so that an expected order reads as a word.
std::vector<char> Letters(const std::string& letters) { return {letters.begin(), letters.end()}; }

TEST(ShuffleOrderedTest, ADrawOfSevenGivesTheWorkedExample) {
    // A first; 7 mod 3 = 1 picks C from (B, C, D); 7 mod 2 = 1 picks D from (B, D); B last.
    EXPECT_EQ(LevelProgression::ShuffleOrderedByDraw(Letters("ABCD"), 7), Letters("ACDB"));
}

// ShuffleOrdered must equal ShuffleOrderedByDraw fed with the generator's first number for that
// seed. A second draw, or a different generator, would change the order in which players meet the
// levels. The seeds include zero, a negative one and INT_MAX to cover the ends of the range.
TEST(ShuffleOrderedTest, OneDrawOfTheSeededGeneratorOrdersTheList) {
    const std::vector<char> list = Letters("ABCDEFG");
    for (const std::int32_t seed : {0, 1, 42, -5, INT_MAX}) {
        const std::int32_t draw = TarvoTools::Core::Extensions::SubtractiveRandom(seed).Next();
        const std::vector<char> order = LevelProgression::ShuffleOrdered(list, seed);
        EXPECT_EQ(order, LevelProgression::ShuffleOrderedByDraw(list, draw)) << "seed " << seed;
        EXPECT_EQ(order.front(), 'A') << "seed " << seed;
        // The order may move entries but must neither lose nor repeat one.
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), list.begin(), list.end())) << "seed " << seed;
    }
}

TEST(ShuffleOrderedTest, ShortListsComeBackUnchanged) {
    EXPECT_EQ(LevelProgression::ShuffleOrdered(Letters("A"), 3), Letters("A"));
    // An empty list has no first entry to keep, so this pins that it comes back empty.
    EXPECT_TRUE(LevelProgression::ShuffleOrdered(std::vector<char>{}, 3).empty());
}

/// Level data assets named "L0", "L1", … and a progression over them.
class LevelProgressionTest : public testing::Test {
protected:
    // Creates the data on demand, filling up to the index asked for: Data(9) on an empty list
    // makes L0 to L9. Asking again for an index returns the same object, so tests can compare
    // addresses.
    LevelData* Data(int i) {
        while (static_cast<int>(data.size()) <= i) {
            data.push_back(std::make_unique<Levels::LevelDataDefault>());
            data.back()->SetName("L" + std::to_string(data.size() - 1));
        }
        return data[static_cast<std::size_t>(i)].get();
    }
    // Builds a step from indices, in the order given; StepOf({3, 4}) holds L3 then L4, creating
    // them if needed.
    Step StepOf(std::initializer_list<int> indices) {
        Step step;
        for (const int i : indices) step.levels.push_back(Data(i));
        return step;
    }
    // Gives the answer's name, or "none" for a null answer, so a failed comparison prints
    // something readable.
    std::string NameAt(std::int32_t index) {
        const LevelData* answer = progression.GetLevel(index);
        return answer ? answer->name() : "none";
    }

    // Steps hold raw pointers to these objects. Separate allocations keep those pointers valid
    // when the vector grows, and declaring the data before the progression makes it outlive the
    // progression.
    std::vector<std::unique_ptr<Levels::LevelDataDefault>> data;
    LevelProgression progression;
    engine::LogCapture log;
};

TEST_F(LevelProgressionTest, TheLastQualifyingLoopAnswers) {
    progression.loops = {Loop{0, {StepOf({0})}}, Loop{3, {StepOf({1})}}};
    EXPECT_EQ(NameAt(2), "L0");
    EXPECT_EQ(NameAt(5), "L1");

    // With the list reversed, the loop from 0 stands last and qualifies at all the indices tried,
    // so it also answers at 5, where the loop from 3 qualifies too. Position in the list decides,
    // not the highest levelMin.
    LevelProgression reversed;
    reversed.loops = {Loop{3, {StepOf({1})}}, Loop{0, {StepOf({0})}}};
    for (const std::int32_t index : {0, 2, 3, 5, 100}) EXPECT_EQ(reversed.GetLevel(index), Data(0)) << "index " << index;
}

// The step is (index - levelMin) mod the number of steps: 3, 4 and 5 give 0, 1 and 0.
TEST_F(LevelProgressionTest, ALoopCyclesItsStepsFromLevelMin) {
    progression.loops = {Loop{3, {StepOf({0}), StepOf({1})}}};
    EXPECT_EQ(NameAt(3), "L0");
    EXPECT_EQ(NameAt(4), "L1");
    EXPECT_EQ(NameAt(5), "L0");
}

TEST_F(LevelProgressionTest, EachStepCountsItsOwnTurnsSoEveryLevelOfALoopComesRound) {
    // Steps of three and two levels from level 6: the two-level step is reached at 7, 9, 11 …, and
    // on those odd indices alone it would only ever play its second level.
    progression.seed = 5;
    progression.loops = {Loop{6, {StepOf({0, 1, 2}), StepOf({3, 4})}}};
    const std::vector<LevelData*> three = progression.loops[0].steps[0].levels;
    const std::vector<LevelData*> two = progression.loops[0].steps[1].levels;
    // Turn t of the first step is index 6 + 2t and of the second 7 + 2t. The block is the turn
    // divided by the step's own level count, and it is added to the seed. For turn 4 of the
    // three-level step, index 14, the block is 1, the seed 6 and the position 1.
    for (std::int32_t turn = 0; turn < 6; ++turn) {
        EXPECT_EQ(progression.GetLevel(6 + 2 * turn), LevelProgression::ShuffleOrdered(three, 5 + turn / 3)[turn % 3])
            << "turn " << turn << " of the first step";
        EXPECT_EQ(progression.GetLevel(7 + 2 * turn), LevelProgression::ShuffleOrdered(two, 5 + turn / 2)[turn % 2])
            << "turn " << turn << " of the second step";
    }
    EXPECT_EQ(NameAt(7), "L3") << "each step's first turn plays its first level";
    EXPECT_EQ(NameAt(9), "L4");
    EXPECT_EQ(NameAt(11), "L3") << "a new block starts with the step's first level again";
}

TEST_F(LevelProgressionTest, AStepWalksOneSeededOrderPerBlock) {
    progression.seed = 11;
    progression.loops = {Loop{0, {StepOf({0, 1, 2, 3})}}};
    const std::vector<LevelData*> levels = progression.loops[0].steps[0].levels;
    const std::vector<LevelData*> firstBlock = LevelProgression::ShuffleOrdered(levels, 11);
    const std::vector<LevelData*> secondBlock = LevelProgression::ShuffleOrdered(levels, 12);
    // If both seeds gave the same order, the comparisons below could not tell one block from the
    // next.
    ASSERT_NE(firstBlock, secondBlock) << "pick seeds whose orders differ";

    // 0, 4 and 8 open blocks of four, and the shuffle leaves the first level in front whatever the
    // seed.
    for (const std::int32_t index : {0, 4, 8}) EXPECT_EQ(progression.GetLevel(index), Data(0)) << "index " << index;
    for (std::int32_t i = 1; i < 4; ++i) {
        EXPECT_EQ(progression.GetLevel(i), firstBlock[static_cast<std::size_t>(i)]) << "index " << i;
        // Index 5, for example, is block 1, position 1, so it reads entry 1 of the order for seed
        // 12.
        EXPECT_EQ(progression.GetLevel(4 + i), secondBlock[static_cast<std::size_t>(i)]) << "index " << 4 + i;
    }
}

TEST_F(LevelProgressionTest, AnswersAreCachedButTheDefaultIsNot) {
    progression.defaultlevel = Data(9);
    progression.loops = {Loop{2, {StepOf({0, 1, 2})}}};

    // Level 1 lies below the loop's levelMin of 2, so the default answers and nothing is stored
    // for it.
    EXPECT_EQ(NameAt(1), "L9");
    EXPECT_EQ(progression.CachedLevels().count(1), 0u);

    // Level 3 is position 1 of the shuffled step, which may be L1 or L2; the test therefore
    // remembers the answer instead of naming it.
    LevelData* first = progression.GetLevel(3);
    ASSERT_EQ(progression.CachedLevels().count(3), 1u);
    progression.loops.clear();  // a cached answer no longer asks the loops
    EXPECT_EQ(progression.GetLevel(3), first);
    // Level 4 was not asked before the loops were cleared, so it has no cached answer and falls
    // back to the default.
    EXPECT_EQ(NameAt(4), "L9");
}

TEST_F(LevelProgressionTest, NoLoopGivesTheDefaultLevelEvenWhenEmpty) {
    // With neither loops nor a default the answer is null, and the error count at the end shows
    // that this is not treated as a fault.
    EXPECT_EQ(progression.GetLevel(0), nullptr);
    progression.defaultlevel = Data(0);
    progression.loops = {Loop{1, {StepOf({1})}}};
    EXPECT_EQ(NameAt(0), "L0");
    // A negative index lies below levelMin 1 as well, so it takes the same path to the default.
    EXPECT_EQ(NameAt(-4), "L0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(LevelProgressionTest, AnEmptyLoopOrStepLogsAndGivesTheDefaultLevel) {
    progression.SetName("Progression");
    progression.defaultlevel = Data(0);
    progression.loops = {Loop{0, {StepOf({1})}}, Loop{5, {}}, Loop{10, {Step{}}}};

    // Level 6 qualifies for the loops from 0 and from 5. The later one answers although it has no
    // steps; the search does not fall back to the earlier loop.
    EXPECT_EQ(NameAt(6), "L0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LevelProgression \"Progression\": level 6 falls in the loop from level 5"), 1u);
    // Here the loop from 10 has a step, but that step has no levels, which is reported with its
    // own message.
    EXPECT_EQ(NameAt(12), "L0");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no levels"), 1u);
    // Leaving these fallbacks out of the cache means that a default standing in for broken data is
    // not kept as the level's answer.
    EXPECT_TRUE(progression.CachedLevels().empty());
    EXPECT_EQ(NameAt(1), "L1") << "the other loops still answer";
}

// Adding the block to the seed must wrap in 32 bits, since signed overflow is undefined in C++.
// Index 4 in a step of three is block 1, position 1.
TEST_F(LevelProgressionTest, BlockSeedsWrapAroundInsteadOfOverflowing) {
    progression.seed = INT_MAX;
    progression.loops = {Loop{0, {StepOf({0, 1, 2})}}};
    const std::vector<LevelData*> levels = progression.loops[0].steps[0].levels;
    // Index 4 is in block 1, whose seed is INT_MAX + 1 in 32 bits.
    EXPECT_EQ(progression.GetLevel(4), LevelProgression::ShuffleOrdered(levels, INT_MIN)[1]);
}

TEST_F(LevelProgressionTest, ANegativeLevelMinStillPicksALevelOfTheStep) {
    progression.loops = {Loop{-10, {StepOf({0, 1, 2})}}};
    // The distance from levelMin stays non-negative although the indices do not: -7 is 3 past -10.
    // Taking the remainder of the index itself would give -1 in C++, which is no valid position.
    for (const std::int32_t index : {-10, -7, -1, 0, 2}) {
        const LevelData* answer = progression.GetLevel(index);
        EXPECT_TRUE(answer == Data(0) || answer == Data(1) || answer == Data(2)) << "index " << index;
    }
    // These are 0, 3 and 9 past levelMin, multiples of the step's three levels, so they are at
    // position 0.
    for (const std::int32_t index : {-10, -7, -1}) EXPECT_EQ(progression.GetLevel(index), Data(0)) << index << " starts a block of three";
}

/// The progression the game ships, read from the content folder as the game reads it.
class ShippedProgressionTest : public testing::Test {
protected:
    // The folder comes from the environment, so the tests need CONVOY_ASSETS set. A failed ASSERT
    // here keeps the test body from running, which is why the body can use the progression without
    // a null test.
    void SetUp() override {
        const char* assets = std::getenv("CONVOY_ASSETS");
        ASSERT_NE(assets, nullptr) << "CONVOY_ASSETS names the assets folder";
        root = assets;
        engine::Content::Initialise(root);
        progression = engine::Resources::Load<LevelProgression>("LevelProgression");
        ASSERT_NE(progression, nullptr) << (log.entries().empty() ? "" : log.entries().front().message);
    }
    void TearDown() override { engine::Content::Shutdown(); }

    /// Every level data asset in `resources/levels/`, loaded by name as the progression names them.
    std::set<const LevelData*> ShippedLevels() const {
        std::set<const LevelData*> levels;
        const std::string suffix = ".asset.json";
        for (const auto& entry : std::filesystem::directory_iterator(root / "resources" / "levels")) {
            const std::string file = entry.path().filename().string();
            // Skips files that are not assets. The length is tested first because the subtraction
            // is unsigned and would wrap for a short name; a name equal to the suffix is skipped
            // too.
            if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            // "Tutorial.asset.json" is loaded as "levels/Tutorial".
            const LevelData* level = engine::Resources::Load<LevelData>("levels/" + file.substr(0, file.size() - suffix.size()));
            // EXPECT is used because ASSERT needs a function that returns void; the null test
            // below then keeps a failed load out of the set.
            EXPECT_NE(level, nullptr) << file;
            if (level) levels.insert(level);
        }
        return levels;
    }

    std::filesystem::path root;
    LevelProgression* progression = nullptr;
    engine::LogCapture log;
};

TEST_F(ShippedProgressionTest, TheFirstHundredLevelsKeepEveryLevelInRotationAndNeverRepeatOne) {
    constexpr std::int32_t count = 100;
    std::vector<const LevelData*> played;
    for (std::int32_t index = 0; index < count; ++index) {
        const LevelData* level = progression->GetLevel(index);
        ASSERT_NE(level, nullptr) << "level " << index;
        played.push_back(level);
    }
    // Starts at 1 so that each level has a predecessor to compare with.
    for (std::int32_t index = 1; index < count; ++index)
        EXPECT_NE(played[index], played[index - 1]) << "levels " << index - 1 << " and " << index << " are both " << played[index]->name();

    // Levels are compared by address, so a load by name has to give the same object the
    // progression refers to.
    const std::set<const LevelData*> shipped = ShippedLevels();
    ASSERT_FALSE(shipped.empty());
    const std::set<const LevelData*> seen(played.begin(), played.end());
    for (const LevelData* level : shipped) EXPECT_EQ(seen.count(level), 1u) << level->name() << " is never played";

    // Every level a loop holds comes round while that loop is the one that answers.
    for (std::size_t loop = 0; loop < progression->loops.size(); ++loop) {
        std::set<const LevelData*> answered;
        for (std::int32_t index = 0; index < count; ++index) {
            // Works out the answering loop again from levelMin alone. The value size() stands for
            // "no loop", so default answers count for none of them. Counting with i-- > 0 goes
            // from the last loop down to 0 without wrapping the unsigned index.
            std::size_t answering = progression->loops.size();
            for (std::size_t i = progression->loops.size(); i-- > 0;)
                if (progression->loops[i].levelMin <= index) {
                    answering = i;
                    break;
                }
            if (answering == loop) answered.insert(played[static_cast<std::size_t>(index)]);
        }
        if (answered.empty()) continue;  // a loop that starts beyond the levels looked at
        // A level listed in this loop must have been played while this loop answered; having been
        // played under another loop is not enough.
        for (const Step& step : progression->loops[loop].steps)
            for (const LevelData* level : step.levels)
                EXPECT_EQ(answered.count(level), 1u)
                    << level->name() << " never plays in the loop from level " << progression->loops[loop].levelMin;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace FlowTests
