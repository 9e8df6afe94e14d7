#include <array>
#include <cstdint>

#include "engine/math/Mathf.h"

namespace engine::Mathf {
namespace {

// Improved-noise permutation: 0..255 shuffled once (Fisher-Yates driven by a fixed-seed xorshift),
// written twice so that corner lookups never wrap. Built at compile time: the same table on every
// platform and build.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> shuffled{};
    for (int i = 0; i < 256; ++i) shuffled[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t swapped = shuffled[i];
        shuffled[i] = shuffled[j];
        shuffled[j] = swapped;
    }
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = shuffled[i & 255];
    return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Quintic fade 6t^5 - 15t^4 + 10t^3: zero first and second derivatives at the cell edges, so the
// noise has no visible creases.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (x, y) with one of eight gradients of length sqrt(2): the four diagonals and the
// four axes. That length makes the raw noise span [-1, 1].
float Gradient(std::uint8_t hash, float x, float y) {
    constexpr float kAxis = 1.41421356f;
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return kAxis * x;
        case 5: return -kAxis * x;
        case 6: return kAxis * y;
        default: return -kAxis * y;
    }
}

// Lattice cell of a coordinate wrapped to the table's period, and the offset within the cell.
// Computed in double so that large coordinates neither overflow an int nor lose the cell.
struct Cell {
    int index;
    float offset;
};
Cell CellOf(float coordinate) {
    const double floored = std::floor(static_cast<double>(coordinate));
    return {static_cast<int>(std::fmod(floored, 256.0)) & 255, static_cast<float>(coordinate - floored)};
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const Cell cx = CellOf(x);
    const Cell cy = CellOf(y);
    const float fx = cx.offset, fy = cy.offset;

    const int row0 = kPermutation[cx.index];
    const int row1 = kPermutation[cx.index + 1];
    const float n00 = Gradient(kPermutation[row0 + cy.index], fx, fy);
    const float n10 = Gradient(kPermutation[row1 + cy.index], fx - 1.0f, fy);
    const float n01 = Gradient(kPermutation[row0 + cy.index + 1], fx, fy - 1.0f);
    const float n11 = Gradient(kPermutation[row1 + cy.index + 1], fx - 1.0f, fy - 1.0f);

    const float u = Fade(fx), v = Fade(fy);
    const float noise = LerpUnclamped(LerpUnclamped(n00, n10, u), LerpUnclamped(n01, n11, u), v);
    return Clamp01(0.5f + 0.5f * noise);
}

}  // namespace engine::Mathf
