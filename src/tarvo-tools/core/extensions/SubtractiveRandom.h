#pragma once
#include <array>
#include <cstdint>

namespace TarvoTools::Core::Extensions {

/// Knuth's subtractive generator with the classic 55-entry table seeding. A designer's seed gives the
/// same sequence on every platform, so seeded shuffles and level orders replay everywhere.
class SubtractiveRandom {
public:
    /// Seeds the table; a negative seed counts by its absolute value, the lowest 32-bit value as the
    /// highest.
    explicit SubtractiveRandom(std::int32_t seed);

    /// The next non-negative 31-bit integer, in [0, 2147483647).
    std::int32_t Next();
    /// A uniform integer in [0, maxValue): the next double scaled down; 0 for a `maxValue` of 0.
    /// A negative `maxValue` throws std::out_of_range.
    std::int32_t Next(std::int32_t maxValue);
    /// The next double in [0, 1).
    double NextDouble();

private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> seedArray_{};  ///< entries 1..55 are the table; 0 is unused
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace TarvoTools::Core::Extensions
