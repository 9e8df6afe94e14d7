/*
 * Produces a repeatable pseudo-random sequence from a seed. The constructor fills and mixes a
 * table, and each sample subtracts one entry from another and writes the result back, so earlier
 * draws shape later ones. Bounded and fractional draws use up one sample each.
 */
#include "tarvo-tools/core/extensions/SubtractiveRandom.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace TarvoTools::Core::Extensions {

namespace {
constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

/// a − b with 32-bit wrap-around: seeds near the 31-bit limit overflow in the classic seeding, and
/// the wrapped result is what keeps the sequence identical everywhere.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
}  // namespace

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // Seeds 5 and -5 give the same sequence; the minimum has no positive counterpart, so MBIG
    // stands in.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = MSEED - subtraction;
    seedArray_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on reach each slot from 1 to 54
        // once.
        const int ii = (21 * i) % 55;
        seedArray_[ii] = mk;
        mk = WrappingSubtract(mj, mk);
        if (mk < 0) mk += MBIG;
        mj = seedArray_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            seedArray_[i] = WrappingSubtract(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
            if (seedArray_[i] < 0) seedArray_[i] += MBIG;
        }
    }
}

std::int32_t SubtractiveRandom::InternalSample() {
    // Both positions wrap from 55 to 1, leaving slot 0 out.
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t value = WrappingSubtract(seedArray_[inext_], seedArray_[inextp_]);
    // Without this, NextDouble could return 1 and Next(maxValue) could return maxValue itself.
    if (value == MBIG) --value;
    if (value < 0) value += MBIG;
    seedArray_[inext_] = value;
    return value;
}

std::int32_t SubtractiveRandom::Next() { return InternalSample(); }

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / MBIG); }

std::int32_t SubtractiveRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0)
        throw std::out_of_range("SubtractiveRandom::Next: maxValue must not be negative, got " + std::to_string(maxValue));
    return static_cast<std::int32_t>(NextDouble() * maxValue);
}

}  // namespace TarvoTools::Core::Extensions
