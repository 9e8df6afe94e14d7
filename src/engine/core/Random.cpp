/*
 * Keeps one generator state for the process and turns its 32-bit draws into floats, ints, points
 * and rotations. Every shape helper draws through NextUInt, so the number and order of draws
 * decide what later callers get. There is no locking. A registered reset seeds the state again
 * with the start seed.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Resets.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

/// The seed of a fresh process, until `InitState` sets another.
constexpr std::uint64_t StartSeed = 1;

/// Expands a 64-bit seed into a full generator state with splitmix64.
Random::State Seeded(std::uint64_t seed) {
    Random::State state{};
    std::uint64_t x = seed;
    for (auto& word : state.s) {
        x += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = x;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        word = static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
    return state;
}

// Built on first use, so a static initialiser in another source file can already draw from it.
Random::State& generator() {
    static Random::State instance = Seeded(StartSeed);
    return instance;
}

// k must stay within 1 to 31, since shifting a 32-bit value by 32 is undefined.
std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint64_t seed) { generator() = Seeded(seed); }

std::uint32_t Random::NextUInt() {
    auto& s = generator().s;
    // The result is taken from s[1] before the state moves on. The xors below work in place, so
    // each relies on the ones before it and they can't be reordered.
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps reach 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    // lerp hits both ends exactly and can't overflow where max - min would (huge opposite ends).
    return std::clamp(std::lerp(min, max, value()), std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, because INT_MIN to INT_MAX spans 4294967295, which overflows
    // int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Lemire's multiply-shift, with rejection for an unbiased result.
    std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // The threshold is 2^32 mod span. For a span of 6 it is 4, so a low half of 0 to 3 is
        // drawn again and each result keeps equally many draws. The number of draws therefore
        // varies.
        const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextUInt()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(min + static_cast<std::int64_t>(m >> 32));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * Mathf::PI;
    // The square root keeps the density even over the area: a draw of 0.25 gives radius 0.5, the
    // circle holding a quarter of the disc.
    const float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = value() * 2.0f * Mathf::PI;
    // Clamped at zero so rounding can't hand the square root a negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    // Uniform rotation from three uniform numbers (Shoemake).
    const float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion::Normalize({a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)});
}

Random::State Random::state() { return generator(); }
void Random::SetState(const State& state) { generator() = state; }

namespace {

const Resets::Registrar reset{"engine.random", [] { Random::InitState(StartSeed); }};

}  // namespace

}  // namespace engine
