#pragma once

#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

/// A colour with one byte per channel (0..255), the form of texture pixels and hex colours.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t inR, std::uint8_t inG, std::uint8_t inB, std::uint8_t inA = 255) : r(inR), g(inG), b(inB), a(inA) {}

    /// Each channel clamped to [0, 1], scaled to 0..255 and rounded to the nearest byte.
    static Color32 FromColor(Color color);
    /// Each channel divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
