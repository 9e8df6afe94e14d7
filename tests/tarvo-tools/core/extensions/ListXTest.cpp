/*
 * Checks access, random picks, shuffles and duplicate handling on vectors and arrays. Picks
 * without a seed draw from the shared engine generator, so the tests replay them by setting its
 * state again. Picks with a seed are compared with a SubtractiveRandom built from the same seed,
 * which fixes the exact number and order of draws.
 */
#include "tarvo-tools/core/extensions/ListX.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

namespace {

using TarvoTools::Core::Extensions::ListX;
using TarvoTools::Core::Extensions::SubtractiveRandom;

// Gives 0 to count - 1 in order, so a shuffled copy can be compared with the start or sorted back
// to it. The count must not be negative, because it is converted to an unsigned size.
std::vector<int> Iota(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

TEST(ListX, FirstAndLastItemsAreReferencesIntoTheList) {
    std::vector<int> list{4, 5, 6};
    ListX::LastItem(list) = 9;
    EXPECT_EQ(ListX::FirstItem(list), 4);
    EXPECT_EQ(list.back(), 9);
}

TEST(ListX, EveryRandomPickOfAnEmptyListFailsWithTheMessage) {
    std::vector<int> empty;
    // Takes any callable, so the four picks share one check of both exception type and text. An
    // exception of another type isn't caught here and fails the test.
    const auto expectMessage = [](auto&& pick) {
        try {
            pick();
            FAIL() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Can't get a random item from an empty list !");
        }
    };
    expectMessage([&] { ListX::RandomIndex(empty); });
    expectMessage([&] { ListX::RandomItem(empty); });
    expectMessage([&] { ListX::RandomItem(empty, 5); });
    expectMessage([&] { ListX::ShuffleRandomItem(empty, 0); });
}

TEST(ListX, OneItemListAlwaysGivesThatItem) {
    engine::Random::InitState(11);
    std::array<std::string, 1> list{"only"};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(ListX::RandomItem(list), "only");
        // The seed changes on each pass, but with one item the only valid index is 0.
        EXPECT_EQ(ListX::RandomItem(list, i), "only");
    }
}

TEST(ListX, UnseededPicksFollowTheSharedGenerator) {
    const std::vector<int> list = Iota(10);
    engine::Random::InitState(5);
    std::vector<std::size_t> first;
    for (int i = 0; i < 20; ++i) first.push_back(ListX::RandomIndex(list));
    engine::Random::InitState(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ListX::RandomIndex(list), first[static_cast<std::size_t>(i)]);
    // Equal sequences alone would also pass for a generator stuck on one value, so more than three
    // different indices are required as well.
    EXPECT_GT(std::set<std::size_t>(first.begin(), first.end()).size(), 3u);
}

TEST(ListX, SeededIndexIsTheFirstBoundedDrawOfThatSeed) {
    const std::vector<int> list = Iota(7);
    for (int seed : {0, 1, 99, -5}) {
        SubtractiveRandom random(seed);
        EXPECT_EQ(ListX::RandomIndex(list, seed), static_cast<std::size_t>(random.Next(7))) << seed;
    }
}

TEST(ListX, SeededShuffleIsTheBackwardsSwapWalkOfTheSeededGenerator) {
    std::vector<int> shuffled = Iota(12);
    ListX::Shuffle(shuffled, 42);

    std::vector<int> expected = Iota(12);
    SubtractiveRandom random(42);
    // Walks from the last position down to the second and swaps each with a drawn one. A change in
    // direction, bound or number of draws would give another order for seed 42, and so break
    // results that callers expect to repeat.
    for (int i = 12; i > 1; --i) std::swap(expected[static_cast<std::size_t>(random.Next(i))], expected[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(shuffled, expected);
    EXPECT_NE(shuffled, Iota(12));

    std::vector<int> again = Iota(12);
    ListX::Shuffle(again, 42);
    EXPECT_EQ(again, shuffled);
}

TEST(ListX, UnseededShuffleReplaysWithTheSharedSeedAndKeepsTheItems) {
    std::vector<int> a = Iota(30), b = Iota(30);
    engine::Random::InitState(77);
    ListX::Shuffle(a);
    engine::Random::InitState(77);
    ListX::Shuffle(b);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, Iota(30));
    // Sorting back to 0 to 29 proves that the shuffle neither lost nor doubled an item.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, Iota(30));
}

TEST(ListX, ShuffleRandomItemOverOneRoundOfSeedsGivesEveryItemOnceAndLeavesTheList) {
    const std::vector<std::string> list{"a", "b", "c", "d", "e"};
    for (int round = 0; round < 3; ++round) {
        std::multiset<std::string> seen;
        // Rounds cover the seeds 0 to 4, 5 to 9 and 10 to 14. Within such a block of list size
        // each item comes up once, so a caller counting the seed upwards sees no repeat before the
        // block ends.
        for (int seed = round * 5; seed < round * 5 + 5; ++seed) seen.insert(ListX::ShuffleRandomItem(list, seed));
        EXPECT_EQ(seen, std::multiset<std::string>(list.begin(), list.end())) << "round " << round;
    }
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Negative seeds are refused, unlike in RandomIndex, which accepts -5 above.
    EXPECT_THROW(ListX::ShuffleRandomItem(list, -1), std::out_of_range);
}

TEST(ListX, AddAndRemoveKeepTheListFreeOfDuplicates) {
    std::vector<std::string> list{"a"};
    EXPECT_FALSE(ListX::AddIfNotContains(list, "a"));
    EXPECT_TRUE(ListX::AddIfNotContains(list, "b"));
    // The b is already there, and the second c meets the one just added, so only c and d are
    // appended.
    ListX::AddIfNotContains(list, std::vector<std::string>{"b", "c", "c", "d"});
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "c", "d"}));

    std::vector<int> numbers{1, 2, 1, 3};
    // Only the first match goes, so the later 1 stays in the list.
    EXPECT_TRUE(ListX::RemoveIfContains(numbers, 1));
    EXPECT_EQ(numbers, (std::vector<int>{2, 1, 3}));
    EXPECT_FALSE(ListX::RemoveIfContains(numbers, 7));
    // Removes the 3 and the remaining 1; the second 1 in the argument finds nothing and is
    // skipped.
    ListX::RemoveIfContains(numbers, std::array<int, 3>{3, 1, 1});
    EXPECT_EQ(numbers, (std::vector<int>{2}));
}

}  // namespace
