#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace BriskKit {

/// A designer-set integer interval, both ends included. Nothing enforces `min` <= `max`.
struct RangeInt {
    std::int32_t min = 0;
    std::int32_t max = 0;

    RangeInt() = default;
    RangeInt(std::int32_t inMin, std::int32_t inMax) : min(inMin), max(inMax) {}
    /// The ends from x and y, each rounded to the nearest integer, halves to the even one.
    explicit RangeInt(engine::Vector2 minMax);

    std::int32_t Magnitude() const { return max - min; }
    /// Integer midpoint, truncated toward zero.
    std::int32_t Center() const { return (min + max) / 2; }
    bool Contain(std::int32_t value) const { return min <= value && value <= max; }
    std::int32_t Clamp(std::int32_t value) const;
    /// A uniform draw from `min` to `max`, both included, from the engine's shared generator.
    std::int32_t Random() const;
    /// "min: 1 - max: 3".
    std::string ToString() const;
    engine::Vector2 ToVector2() const { return {static_cast<float>(min), static_cast<float>(max)}; }
};

}  // namespace BriskKit
