/*
 * Checks properties of the noise function instead of stored sample values: range, spread,
 * continuity, repeatability and behaviour on extreme input. The range and continuity tests share
 * one grid walker that passes each point to a lambda, which gathers extremes in captured variables
 * judged after the walk.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// A grid across negative and positive coordinates, off the lattice, larger than one table period.
template <class F>
void ForEachGridPoint(F visit) {
    // The fractional steps make samples fall at varying places inside the cells; x runs from about
    // -300 to 390.
    for (int i = 0; i < 400; ++i)
        for (int j = 0; j < 400; ++j) visit(-300.0f + i * 1.73f + 0.01f, -250.0f + j * 1.37f + 0.02f);
}

TEST(PerlinNoise, StaysWithinZeroToOneAndSpreadsAcrossIt) {
    float lowest = 1.0f, highest = 0.0f;
    double sum = 0.0;
    ForEachGridPoint([&](float x, float y) {
        const float n = Mathf::PerlinNoise(x, y);
        // ASSERT returns only from the lambda, so a failure skips the rest of this point and the
        // walk goes on.
        ASSERT_GE(n, 0.0f) << x << ", " << y;
        ASSERT_LE(n, 1.0f) << x << ", " << y;
        lowest = Mathf::Min(lowest, n);
        highest = Mathf::Max(highest, n);
        sum += n;
    });
    EXPECT_LT(lowest, 0.2f);
    EXPECT_GT(highest, 0.8f);
    EXPECT_NEAR(sum / (400.0 * 400.0), 0.5, 0.05) << "centred on one half";
}

TEST(PerlinNoise, IsContinuous) {
    float largestJump = 0.0f;
    ForEachGridPoint([&](float x, float y) {
        const float here = Mathf::PerlinNoise(x, y);
        largestJump = Mathf::Max(largestJump, Mathf::Abs(Mathf::PerlinNoise(x + 1e-3f, y) - here));
        largestJump = Mathf::Max(largestJump, Mathf::Abs(Mathf::PerlinNoise(x, y + 1e-3f) - here));
    });
    // With steps of 0.001 this bounds the slope at about 10 per unit; a seam between cells would
    // show as a far larger jump.
    EXPECT_LT(largestJump, 0.01f);
    // Crossing a lattice line is as smooth as anywhere else.
    EXPECT_NEAR(Mathf::PerlinNoise(2.9999f, 0.5f), Mathf::PerlinNoise(3.0001f, 0.5f), 1e-3f);
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, -0.0001f), Mathf::PerlinNoise(0.3f, 0.0001f), 1e-3f);
}

TEST(PerlinNoise, IsDeterministicAndVariesBetweenCells) {
    EXPECT_EQ(Mathf::PerlinNoise(12.34f, 56.78f), Mathf::PerlinNoise(12.34f, 56.78f));
    int differing = 0;
    for (int cell = 0; cell < 16; ++cell)
        if (Mathf::Abs(Mathf::PerlinNoise(cell + 0.5f, 0.5f) - Mathf::PerlinNoise(cell + 1.5f, 0.5f)) > 1e-3f) ++differing;
    // Some neighbouring pairs may match by chance, so not all 16 have to differ.
    EXPECT_GT(differing, 10) << "neighbouring cells look the same";
    // Gradient noise is one half on every lattice point.
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f);
}

TEST(PerlinNoise, HugeAndNonFiniteCoordinatesAreSafe) {
    // 3e38 does not fit an integer type, so a plain cast to find the cell would be undefined.
    for (const float x : {1e9f, -1e9f, 3e38f, -3e38f}) {
        const float n = Mathf::PerlinNoise(x, 0.25f);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
    }
    EXPECT_EQ(Mathf::PerlinNoise(std::nanf(""), 1.0f), 0.5f);
    EXPECT_EQ(Mathf::PerlinNoise(1.0f, Mathf::Infinity), 0.5f);
}

}  // namespace
}  // namespace engine
