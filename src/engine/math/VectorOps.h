#pragma once

#include <concepts>

#include "engine/math/Mathf.h"
#include "engine/math/SpringStep.h"

namespace engine {

/// Throws std::out_of_range naming the vector type and the bad index.
[[noreturn]] void ThrowVectorIndexOutOfRange(const char* typeName, int index);

/// The part of Vector2, Vector3 and Vector4 that reads the same whatever the number of components:
/// arithmetic operators and the geometry built on Dot. A vector type V derives from VectorOps<V>
/// and supplies Zip(a, b, f) (component-wise binary op), Map(a, f) (component-wise unary op),
/// Dot(a, b), zero() and ComponentAt(v, index).
template <class V>
struct VectorOps {
    friend constexpr V operator+(V a, V b) { return V::Zip(a, b, [](float l, float r) { return l + r; }); }
    friend constexpr V operator-(V a, V b) { return V::Zip(a, b, [](float l, float r) { return l - r; }); }
    /// Component-wise product and quotient.
    friend constexpr V operator*(V a, V b) { return V::Zip(a, b, [](float l, float r) { return l * r; }); }
    friend constexpr V operator/(V a, V b) { return V::Zip(a, b, [](float l, float r) { return l / r; }); }
    friend constexpr V operator*(V a, float s) { return V::Map(a, [s](float c) { return c * s; }); }
    friend constexpr V operator*(float s, V a) { return a * s; }
    friend constexpr V operator/(V a, float s) { return V::Map(a, [s](float c) { return c / s; }); }
    friend constexpr V operator-(V a) { return V::Map(a, [](float c) { return -c; }); }

    constexpr V& operator+=(V b) { return self() = self() + b; }
    constexpr V& operator-=(V b) { return self() = self() - b; }
    constexpr V& operator*=(V b) { return self() = self() * b; }
    constexpr V& operator/=(V b) { return self() = self() / b; }
    constexpr V& operator*=(float s) { return self() = self() * s; }
    constexpr V& operator/=(float s) { return self() = self() / s; }

    /// Component by index (x, y, z, w in order); throws std::out_of_range past the last one.
    constexpr float& operator[](int index) { return V::ComponentAt(self(), index); }
    constexpr float operator[](int index) const { return V::ComponentAt(self(), index); }

    /// Lets the derived vector default its own exact ==.
    constexpr bool operator==(const VectorOps&) const = default;

    constexpr float sqrMagnitude() const { return V::Dot(self(), self()); }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    /// The same answer as `magnitude() > limit`, for a hot distance test: the square root is taken
    /// only when the squared length lies within a thin band around the squared limit, where its
    /// rounding decides. Limits outside the range where the band is exact take the root.
    bool LongerThan(float limit) const {
        const float squared = sqrMagnitude();
        if (limit >= 1e-15f && limit <= 1e15f) {
            const float limitSquared = limit * limit;
            if (squared > limitSquared * 1.001f) return true;
            if (squared < limitSquared * 0.999f) return false;
        }
        return magnitude() > limit;
    }
    /// Unit vector in the same direction; a vector too short to have one (below 1e-5) gives zero.
    V normalized() const {
        const float length = magnitude();
        return length > kNormalizeEpsilon ? self() / length : V::zero();
    }
    /// Makes this vector normalized().
    void Normalize() { self() = normalized(); }

    /// Component-wise product, for scaling by per-axis factors.
    static constexpr V Scale(V a, V b) { return a * b; }
    static constexpr V Min(V a, V b) { return V::Zip(a, b, [](float l, float r) { return Mathf::Min(l, r); }); }
    static constexpr V Max(V a, V b) { return V::Zip(a, b, [](float l, float r) { return Mathf::Max(l, r); }); }
    static float Distance(V a, V b) { return (a - b).magnitude(); }
    /// Interpolates from a to b with t clamped to [0, 1].
    static constexpr V Lerp(V a, V b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr V LerpUnclamped(V a, V b, float t) { return a + (b - a) * t; }
    /// Moves current towards target by at most maxDistanceDelta, never past it.
    static V MoveTowards(V current, V target, float maxDistanceDelta) {
        const V toTarget = target - current;
        const float sqrDistance = toTarget.sqrMagnitude();
        if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
    }
    /// The vector shortened to maxLength when it is longer.
    static V ClampMagnitude(V vector, float maxLength) {
        return vector.sqrMagnitude() > maxLength * maxLength ? vector.normalized() * maxLength : vector;
    }
    /// Unsigned angle between the two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(V from, V to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        return Mathf::Acos(Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// The part of vector along onNormal (any length); zero when onNormal is zero.
    static constexpr V Project(V vector, V onNormal) {
        const float sqrLength = V::Dot(onNormal, onNormal);
        if (sqrLength < Mathf::Epsilon) return V::zero();
        return onNormal * (V::Dot(vector, onNormal) / sqrLength);
    }
    /// The part of vector perpendicular to planeNormal.
    static constexpr V ProjectOnPlane(V vector, V planeNormal) { return vector - Project(vector, planeNormal); }
    /// Mirror of inDirection off the surface with the given unit normal.
    static constexpr V Reflect(V inDirection, V inNormal) {
        return inDirection - inNormal * (2.0f * V::Dot(inNormal, inDirection));
    }
    /// Critically damped spring towards target (see Mathf::SmoothDamp); stops at the target instead
    /// of overshooting it.
    static V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        const V output = SpringStep(current, change, currentVelocity, smoothTime, deltaTime);
        if (V::Dot(target - current, output - target) > 0.0f) {
            currentVelocity = V::zero();
            return target;
        }
        return output;
    }
    static V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float deltaTime) {
        return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, deltaTime);
    }
    /// True when a and b are no farther apart than epsilon.
    static constexpr bool Approximately(V a, V b, float epsilon = 1e-5f) {
        return (a - b).sqrMagnitude() <= epsilon * epsilon;
    }

  protected:
    static constexpr float kNormalizeEpsilon = 1e-5f;

  private:
    constexpr V& self() { return static_cast<V&>(*this); }
    constexpr const V& self() const { return static_cast<const V&>(*this); }
};

/// Free form of V::Approximately, found by argument lookup for any engine vector.
template <class V>
    requires std::derived_from<V, VectorOps<V>>
constexpr bool Approximately(V a, V b, float epsilon = 1e-5f) {
    return V::Approximately(a, b, epsilon);
}

}  // namespace engine
