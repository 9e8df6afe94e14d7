#pragma once
#include "engine/math/Vector3.h"

namespace BriskKit::MathfExtensions {

/// Squared distance between `a` and `b`, without the square root.
inline float OpimizedSubstractSqrMagnitude(engine::Vector3 a, engine::Vector3 b) { return (a - b).sqrMagnitude(); }

}  // namespace BriskKit::MathfExtensions
