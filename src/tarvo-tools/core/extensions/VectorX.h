#pragma once
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace TarvoTools::Core::Extensions {

/// Pure vector conveniences: copies with one component replaced, swizzles between 2D and 3D, and a
/// 2D vector read as an interval (x to y).
class VectorX {
public:
    static constexpr engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static constexpr engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
    static constexpr engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }

    static constexpr engine::Vector2 ToVector2XY(engine::Vector3 v) { return {v.x, v.y}; }
    static constexpr engine::Vector2 ToVector2XZ(engine::Vector3 v) { return {v.x, v.z}; }
    static constexpr engine::Vector2 ToVector2YZ(engine::Vector3 v) { return {v.y, v.z}; }

    static constexpr engine::Vector3 ToVector3XY(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
    static constexpr engine::Vector3 ToVector3YX(engine::Vector2 v) { return {v.y, v.x, 0.0f}; }
    static constexpr engine::Vector3 ToVector3XZ(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
    static constexpr engine::Vector3 ToVector3ZX(engine::Vector2 v) { return {v.y, 0.0f, v.x}; }
    static constexpr engine::Vector3 ToVector3YZ(engine::Vector2 v) { return {0.0f, v.x, v.y}; }
    static constexpr engine::Vector3 ToVector3ZY(engine::Vector2 v) { return {0.0f, v.y, v.x}; }

    /// Linear interpolation from interval.x to interval.y, t clamped to [0, 1].
    static constexpr float Lerp(engine::Vector2 interval, float t) { return engine::Mathf::Lerp(interval.x, interval.y, t); }
    /// Uniform in [range.x, range.y], from the engine's shared generator.
    static float RandomRange(engine::Vector2 range) { return engine::Random::Range(range.x, range.y); }
};

}  // namespace TarvoTools::Core::Extensions
