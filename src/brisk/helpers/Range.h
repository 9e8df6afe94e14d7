#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace BriskKit {

/// A designer-set float interval. Nothing enforces `min` <= `max`.
struct Range {
    float min = 0;
    float max = 0;

    Range() = default;
    Range(float inMin, float inMax) : min(inMin), max(inMax) {}
    /// `min` from x, `max` from y.
    explicit Range(engine::Vector2 minMax) : min(minMax.x), max(minMax.y) {}

    /// Where `value` lies between the ends, 0 at `min` and 1 at `max`, clamped to [0, 1].
    float Percent(float value) const;
    /// The value at `t` (clamped to [0, 1]) of the way from `min` to `max`.
    float Lerp(float t) const;
    float Magnitude() const { return max - min; }
    float Center() const { return (min + max) * 0.5f; }
    /// Both ends included.
    bool Contain(float value) const { return min <= value && value <= max; }
    float Clamp(float value) const;
    /// A uniform draw in [min, max] from the engine's shared generator.
    float Random() const;
    /// "min: 2 - max: 4".
    std::string ToString() const;
    engine::Vector2 ToVector2() const { return {min, max}; }
};

}  // namespace BriskKit
