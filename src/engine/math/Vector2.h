#pragma once

#include "engine/math/VectorOps.h"

namespace engine {

/// A 2D vector or point: screen positions, UI layout, planar directions. Arithmetic and the shared
/// geometry (Lerp, MoveTowards, Angle, SmoothDamp …) come from VectorOps.
struct Vector2 : VectorOps<Vector2> {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float inX, float inY) : x(inX), y(inY) {}

    constexpr bool operator==(const Vector2&) const = default;

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    /// The vector turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
    /// Angle from `from` to `to` in degrees, [-180, 180], positive counter-clockwise.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }

    /// The component at index, as operator[] sees it.
    template <class Self>
    static constexpr auto& ComponentAt(Self& v, int index) {
        switch (index) { case 0: return v.x; case 1: return v.y; }
        ThrowVectorIndexOutOfRange("Vector2", index);
    }
    template <class F>
    static constexpr Vector2 Zip(Vector2 a, Vector2 b, F f) { return {f(a.x, b.x), f(a.y, b.y)}; }
    template <class F>
    static constexpr Vector2 Map(Vector2 a, F f) { return {f(a.x), f(a.y)}; }

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }
};

}  // namespace engine
