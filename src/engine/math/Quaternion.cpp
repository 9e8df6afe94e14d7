#include "engine/math/Quaternion.h"

#include <bit>
#include <cstdint>

#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

// Degrees wrapped to [0, 360); Repeat alone can give 360 through rounding.
float WrapDegrees(float degrees) {
    const float wrapped = Mathf::Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Neither helper restores unit length, so the blends pass their sums through Normalize.
Quaternion Scaled(Quaternion q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }
Quaternion Sum(Quaternion a, Quaternion b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

/// The turn about an axis already of unit length.
Quaternion TurnAboutUnit(float degrees, Vector3 unit) {
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = unit * Mathf::Sin(half);
    return {v.x, v.y, v.z, Mathf::Cos(half)};
}

/// A turn about one of the positive unit axes: a turn of +0 degrees is the identity to the bit there
/// (no negative component to give a -0), so it costs no sine or cosine; most Euler turns are about
/// one axis.
Quaternion TurnAboutBasisAxis(float degrees, Vector3 axis) {
    return std::bit_cast<std::uint32_t>(degrees) == 0u ? Quaternion::identity() : TurnAboutUnit(degrees, axis);
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return TurnAboutBasisAxis(yDegrees, Vector3::up()) * TurnAboutBasisAxis(xDegrees, Vector3::right()) *
           TurnAboutBasisAxis(zDegrees, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry * Rx * Rz: R(1,2) = -sin x, R(0,2) / R(2,2) = tan y, R(1,0) / R(1,1) = tan z.
    const Matrix4x4 r = Matrix4x4::Rotate(normalized());
    const float sinX = Mathf::Clamp(-r(1, 2), -1.0f, 1.0f);
    float angleX, angleY, angleZ;
    if (Mathf::Abs(sinX) < 0.99999f) {
        angleX = Mathf::Atan2(sinX, Mathf::Sqrt(r(0, 2) * r(0, 2) + r(2, 2) * r(2, 2)));
        angleY = Mathf::Atan2(r(0, 2), r(2, 2));
        angleZ = Mathf::Atan2(r(1, 0), r(1, 1));
    } else {
        // Gimbal lock: Y and Z turn about the same axis; give it all to Y.
        angleX = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        angleY = Mathf::Atan2(-r(2, 0), r(0, 0));
        angleZ = 0.0f;
    }
    return {WrapDegrees(angleX * Mathf::Rad2Deg), WrapDegrees(angleY * Mathf::Rad2Deg), WrapDegrees(angleZ * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    return TurnAboutUnit(angleDegrees, unit);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    if (zAxis == Vector3::zero()) return identity();
    const Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    if (xAxis == Vector3::zero()) return FromToRotation(Vector3::forward(), zAxis);
    return FromAxes(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromAxes(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
    const auto unit = [](Vector3 axis) {
        const float length = axis.magnitude();
        return length > 0.0f ? Vector3{axis.x / length, axis.y / length, axis.z / length} : Vector3::zero();
    };
    const Vector3 c0 = unit(xAxis), c1 = unit(yAxis), c2 = unit(zAxis);
    // r[row][col] of the basis of unit columns.
    const float r[3][3] = {{c0.x, c1.x, c2.x}, {c0.y, c1.y, c2.y}, {c0.z, c1.z, c2.z}};
    const float trace = r[0][0] + r[1][1] + r[2][2];
    Quaternion q;
    // Shepperd's method: divide by the largest of the four candidate terms for accuracy.
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(r[2][1] - r[1][2]) / s, (r[0][2] - r[2][0]) / s, (r[1][0] - r[0][1]) / s, 0.25f * s};
    } else if (r[0][0] > r[1][1] && r[0][0] > r[2][2]) {
        const float s = Mathf::Sqrt(1.0f + r[0][0] - r[1][1] - r[2][2]) * 2.0f;
        q = {0.25f * s, (r[0][1] + r[1][0]) / s, (r[0][2] + r[2][0]) / s, (r[2][1] - r[1][2]) / s};
    } else if (r[1][1] > r[2][2]) {
        const float s = Mathf::Sqrt(1.0f + r[1][1] - r[0][0] - r[2][2]) * 2.0f;
        q = {(r[0][1] + r[1][0]) / s, 0.25f * s, (r[1][2] + r[2][1]) / s, (r[0][2] - r[2][0]) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + r[2][2] - r[0][0] - r[1][1]) * 2.0f;
        q = {(r[0][2] + r[2][0]) / s, (r[1][2] + r[2][1]) / s, 0.25f * s, (r[1][0] - r[0][1]) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -1.0f + 1e-6f) {
        // Opposite directions: any perpendicular axis gives a shortest (half-turn) rotation.
        Vector3 axis = Vector3::Cross(a, Vector3::right());
        // The first try fails when `a` itself lies along the right axis.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::up());
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The vector part has length sin θ and w is 1 + cos θ, which is the half-angle quaternion
    // times 2 cos(θ/2); normalizing removes that factor. Near a half turn all four parts approach
    // zero, hence the separate case above.
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from taking Acos out
    // of its domain.
    const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Rotations less than
    // about 0.16 degrees apart come out as 0.
    return dot > 1.0f - kNormalizeEpsilon ? 0.0f : Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but picks the shorter arc.
        b = Scaled(b, -1.0f);
        cosine = -cosine;
    }
    // So close together the sine below is small and dividing by it loses accuracy; a normalized
    // linear blend is nearly the same here.
    if (cosine > 0.9995f) return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
    const float theta = Mathf::Acos(cosine);
    const float sine = Mathf::Sin(theta);
    return Normalize(Sum(Scaled(a, Mathf::Sin((1.0f - t) * theta) / sine), Scaled(b, Mathf::Sin(t * theta) / sine)));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0.0f) b = Scaled(b, -1.0f);
    return Normalize(Sum(Scaled(a, 1.0f - t), Scaled(b, t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    // With a non-negative step, equal rotations return here, so the division below does not meet a
    // zero angle. For 90 degrees apart and a step of 30, t is 1/3.
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, maxDegreesDelta / angle);
}

void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
    // atan2 of the imaginary length against w keeps small angles accurate, where acos(w) would not.
    const Vector3 imaginary(x, y, z);
    const float sine = imaginary.magnitude();
    angleDegrees = 2.0f * Mathf::Atan2(sine, w) * Mathf::Rad2Deg;
    // Without a measurable imaginary part there is no direction to divide out, so a fixed axis
    // stands in.
    axis = sine < 1e-7f ? Vector3::right() : imaginary / sine;
}

}  // namespace engine
