#include "brisk/helpers/RangeInt.h"

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace BriskKit {

RangeInt::RangeInt(engine::Vector2 minMax)
    : min(engine::Mathf::RoundToInt(minMax.x)), max(engine::Mathf::RoundToInt(minMax.y)) {}

std::int32_t RangeInt::Clamp(std::int32_t value) const {
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

std::int32_t RangeInt::Random() const {
    // The engine's integer draw excludes its upper end. At the largest int the end cannot be moved
    // past, so the draw is shifted down by one instead and shifted back.
    if (max == INT32_MAX) {
        if (min == INT32_MIN) return static_cast<std::int32_t>(engine::Random::NextUInt());
        return engine::Random::Range(min - 1, max) + 1;
    }
    return engine::Random::Range(min, max + 1);
}

std::string RangeInt::ToString() const { return "min: " + std::to_string(min) + " - max: " + std::to_string(max); }

}  // namespace BriskKit
