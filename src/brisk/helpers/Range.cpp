#include "brisk/helpers/Range.h"

#include "brisk/helpers/Number.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"

namespace BriskKit {

float Range::Percent(float value) const { return engine::Mathf::Clamp01((value - min) / (max - min)); }

float Range::Lerp(float t) const { return min + (max - min) * engine::Mathf::Clamp01(t); }

float Range::Clamp(float value) const {
    // Lower bound first, then upper: a reversed range answers `max`, as the usual clamp does.
    if (value < min) value = min;
    if (value > max) value = max;
    return value;
}

float Range::Random() const { return engine::Random::Range(min, max); }

std::string Range::ToString() const {
    return "min: " + Number::ShortestText(min) + " - max: " + Number::ShortestText(max);
}

}  // namespace BriskKit
