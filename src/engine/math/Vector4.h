#pragma once

#include "engine/math/Vector3.h"
#include "engine/math/VectorOps.h"

namespace engine {

/// A 4D vector: homogeneous points (w = 1) and directions (w = 0), matrix columns and rows,
/// packed shader parameters. Arithmetic and the shared geometry come from VectorOps.
struct Vector4 : VectorOps<Vector4> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float inX, float inY, float inZ, float inW = 0.0f) : x(inX), y(inY), z(inZ), w(inW) {}
    /// A 3D vector extended with w (1 for a point, 0 for a direction).
    explicit constexpr Vector4(Vector3 xyz, float inW = 0.0f) : x(xyz.x), y(xyz.y), z(xyz.z), w(inW) {}

    /// The x, y and z components, dropping w (no perspective divide).
    constexpr Vector3 ToVector3() const { return {x, y, z}; }
    constexpr Vector2 ToVector2() const { return {x, y}; }

    constexpr bool operator==(const Vector4&) const = default;

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    /// The component at index, as operator[] sees it.
    template <class Self>
    static constexpr auto& ComponentAt(Self& v, int index) {
        switch (index) { case 0: return v.x; case 1: return v.y; case 2: return v.z; case 3: return v.w; }
        ThrowVectorIndexOutOfRange("Vector4", index);
    }
    template <class F>
    static constexpr Vector4 Zip(Vector4 a, Vector4 b, F f) {
        return {f(a.x, b.x), f(a.y, b.y), f(a.z, b.z), f(a.w, b.w)};
    }
    template <class F>
    static constexpr Vector4 Map(Vector4 a, F f) { return {f(a.x), f(a.y), f(a.z), f(a.w)}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
};

}  // namespace engine
