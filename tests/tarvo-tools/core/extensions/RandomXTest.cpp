/*
 * Checks weighted picks, random vectors and random rotations by drawing many times and testing
 * ranges or frequencies. Tests that depend on chance first set the state of the shared generator,
 * so a failure repeats with the same draws.
 */
#include "tarvo-tools/core/extensions/RandomX.h"

#include <array>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"

namespace {

using TarvoTools::Core::Extensions::RandomX;

TEST(RandomXWeightedPick, ZeroWeightsAreNeverPicked) {
    engine::Random::InitState(3);
    // The zeros stand on both sides of the only valid index, so a slip at either end of the draw
    // would show.
    const std::array<float, 3> weights{0.0f, 1.0f, 0.0f};
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(RandomX::PickRandomFromWeightedProbabilityArray(weights), 1);
}

TEST(RandomXWeightedPick, FrequenciesFollowTheWeights) {
    engine::Random::InitState(9);
    const std::vector<float> weights{1.0f, 3.0f, 0.0f, 6.0f};
    std::array<int, 4> counts{};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) ++counts[static_cast<std::size_t>(RandomX::PickRandomFromWeightedProbabilityArray(weights))];
    // The weights add up to 10, so the expected shares are 0.1, 0.3, 0 and 0.6. Over 20000 draws
    // the usual scatter is below 0.004, which leaves ample room within 0.02.
    EXPECT_NEAR(counts[0] / double(draws), 0.1, 0.02);
    EXPECT_NEAR(counts[1] / double(draws), 0.3, 0.02);
    EXPECT_EQ(counts[2], 0);
    EXPECT_NEAR(counts[3] / double(draws), 0.6, 0.02);
}

TEST(RandomXWeightedPick, AllZeroWeightsGiveTheFirstIndexAndEmptyIsAnError) {
    const std::array<float, 3> zeros{};
    // A sum of zero leaves nothing to choose by, so index 0 is the fallback; an empty array has no
    // valid index and throws.
    EXPECT_EQ(RandomX::PickRandomFromWeightedProbabilityArray(zeros), 0);
    EXPECT_THROW(RandomX::PickRandomFromWeightedProbabilityArray({}), std::invalid_argument);
}

TEST(RandomX, VectorComponentsStayInMinusMinToMax) {
    engine::Random::InitState(4);
    for (int i = 0; i < 500; ++i) {
        // The first argument is negated to form the lower bound: z runs from -2 to -1, because its
        // minimum is given as 2 and its maximum as -1.
        const engine::Vector3 v = RandomX::RandomVector3({1.0f, 0.0f, 2.0f}, {3.0f, 0.5f, -1.0f});
        ASSERT_GE(v.x, -1.0f);
        ASSERT_LE(v.x, 3.0f);
        ASSERT_GE(v.y, 0.0f);
        ASSERT_LE(v.y, 0.5f);
        ASSERT_GE(v.z, -2.0f);
        ASSERT_LE(v.z, -1.0f);
        const engine::Vector2 w = RandomX::RandomVector2(2.0f, 1.0f);
        ASSERT_GE(w.x, -2.0f);
        ASSERT_LE(w.y, 1.0f);
    }
}

TEST(RandomX, RandomQuaternionIsAUnitRotationThatVaries) {
    engine::Random::InitState(8);
    const engine::Quaternion first = RandomX::RandomQuaternion();
    const engine::Quaternion second = RandomX::RandomQuaternion();
    // The dot product of a quaternion with itself is its squared length, so 1 means a valid
    // rotation.
    EXPECT_NEAR(engine::Quaternion::Dot(first, first), 1.0f, 1e-4f);
    EXPECT_GT(engine::Quaternion::Angle(first, second), 1.0f);
}

}  // namespace
