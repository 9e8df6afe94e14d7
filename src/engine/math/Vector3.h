#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/VectorOps.h"

namespace engine {

/// A 3D vector or point in the engine's left-handed space: X right, Y up, Z forward, in world
/// units. Arithmetic and the shared geometry come from VectorOps.
struct Vector3 : VectorOps<Vector3> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float inX, float inY, float inZ = 0.0f) : x(inX), y(inY), z(inZ) {}
    /// A 2D vector lifted into 3D at the given depth.
    explicit constexpr Vector3(Vector2 xy, float inZ = 0.0f) : x(xy.x), y(xy.y), z(inZ) {}

    /// The x and y components, dropping z.
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr bool operator==(const Vector3&) const = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed space Cross(forward, right) == up.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    /// Angle from `from` to `to` in degrees, [-180, 180], positive when turning clockwise as seen
    /// looking along axis (so forward to right about up is +90).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    /// The component at index, as operator[] sees it.
    template <class Self>
    static constexpr auto& ComponentAt(Self& v, int index) {
        switch (index) { case 0: return v.x; case 1: return v.y; case 2: return v.z; }
        ThrowVectorIndexOutOfRange("Vector3", index);
    }
    template <class F>
    static constexpr Vector3 Zip(Vector3 a, Vector3 b, F f) { return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z)}; }
    template <class F>
    static constexpr Vector3 Map(Vector3 a, F f) { return {f(a.x), f(a.y), f(a.z)}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
};

}  // namespace engine
