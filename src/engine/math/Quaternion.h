#pragma once

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion (x, y, z imaginary, w real). Every angle taken or returned is
/// in degrees. Rotations compose right to left: (a * b) * v rotates v by b, then by a.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// The identity rotation (not the zero quaternion), so a default rotation is a valid one.
    constexpr Quaternion() = default;
    constexpr Quaternion(float inX, float inY, float inZ, float inW) : x(inX), y(inY), z(inZ), w(inW) {}

    /// Exact component comparison; use Angle() or Approximately() to compare rotations.
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Shorter than this, a quaternion has no direction to normalize to.
    static constexpr float kNormalizeEpsilon = 1e-6f;

    /// Rotation by the given Euler angles in degrees, applied Z first, then X, then Y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    /// Euler angles (degrees, each in [0, 360)) that Euler() turns back into this rotation. When
    /// the X angle is ±90 (gimbal lock) the Z angle is reported as 0 and Y carries the rest.
    Vector3 eulerAngles() const;

    /// Rotation of angleDegrees about axis (any length; zero gives identity), clockwise as seen
    /// looking along the axis.
    static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
    /// Rotation that turns Vector3::forward() to `forward` with its up as close to `up` as
    /// possible. A zero forward gives identity; an up parallel to forward gives the shortest
    /// rotation from Vector3::forward() to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    /// Rotation whose local axes are the given columns of a rotation-and-scale basis: each column
    /// is divided by its length first (a column of length 0 reads as zeros). `Matrix4x4::rotation`
    /// and `LookRotation` both come here, so a look rotation need not build a matrix.
    static Quaternion FromAxes(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis);
    /// Shortest rotation turning direction `from` onto direction `to`; opposite directions give a
    /// half turn about an axis perpendicular to `from`; a zero direction gives identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    /// Inverse of a unit quaternion (its conjugate).
    static constexpr Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle in degrees between two rotations, [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    /// Spherical interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    /// Normalized linear interpolation along the shorter arc, t clamped to [0, 1]: cheaper than
    /// Slerp, not constant speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    /// Turns from towards to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    /// Unit-length copy; a quaternion too short to normalize gives identity.
    static Quaternion Normalize(Quaternion q) {
        const float length = Mathf::Sqrt(Dot(q, q));
        if (length < kNormalizeEpsilon) return identity();
        const float inverse = 1.0f / length;
        return {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
    }
    Quaternion normalized() const { return Normalize(*this); }

    /// Angle in degrees, [0, 360], and unit axis of this rotation; identity reports axis X.
    void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

    /// True when the two rotations differ by at most maxDegrees (q and -q are the same rotation).
    static bool Approximately(Quaternion a, Quaternion b, float maxDegrees = 1e-3f) { return Angle(a, b) <= maxDegrees; }

    /// Rotation b followed by rotation a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    /// The point or direction v rotated by q.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 axis{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(axis, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(axis, t);
    }
    constexpr Quaternion& operator*=(Quaternion b) { return *this = *this * b; }
};

/// Free form of Quaternion::Approximately.
inline bool Approximately(Quaternion a, Quaternion b, float maxDegrees = 1e-3f) {
    return Quaternion::Approximately(a, b, maxDegrees);
}

}  // namespace engine
