#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 float matrix acting on column vectors (M * v), stored column-major: element (row, col)
/// is m[col * 4 + row], so m[12..14] hold the translation, matching what OpenGL uploads directly.
/// Products compose right to left: (A * B).MultiplyPoint(p) applies B first.
struct Matrix4x4 {
    float m[16] = {};

    /// Element at (row, col), both 0..3; throws std::out_of_range otherwise.
    float& operator()(int row, int col);
    float operator()(int row, int col) const;

    constexpr bool operator==(const Matrix4x4&) const = default;

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }
    /// Translation, then rotation, then scale as one local-to-parent matrix: T * R * S.
    static constexpr Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Matrix4x4 result = Rotate(rotation);
        const float columnScale[3] = {scale.x, scale.y, scale.z};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) result.m[col * 4 + row] *= columnScale[col];
        result.m[12] = position.x;
        result.m[13] = position.y;
        result.m[14] = position.z;
        return result;
    }
    static Matrix4x4 Translate(Vector3 offset);
    /// The rotation alone (inline beside `TRS`: every world matrix is built from it).
    static constexpr Matrix4x4 Rotate(Quaternion q) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 result;  // column-major: m[col * 4 + row]
        result.m[0] = 1.0f - 2.0f * (yy + zz);
        result.m[1] = 2.0f * (xy + wz);
        result.m[2] = 2.0f * (xz - wy);
        result.m[3] = 0.0f;
        result.m[4] = 2.0f * (xy - wz);
        result.m[5] = 1.0f - 2.0f * (xx + zz);
        result.m[6] = 2.0f * (yz + wx);
        result.m[7] = 0.0f;
        result.m[8] = 2.0f * (xz + wy);
        result.m[9] = 2.0f * (yz - wx);
        result.m[10] = 1.0f - 2.0f * (xx + yy);
        result.m[11] = 0.0f;
        result.m[12] = 0.0f;
        result.m[13] = 0.0f;
        result.m[14] = 0.0f;
        result.m[15] = 1.0f;
        return result;
    }
    static Matrix4x4 Scale(Vector3 scale);
    /// Local-to-world matrix of an object standing at `from` and looking at `to` (see
    /// Quaternion::LookRotation), with unit scale.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
    /// Projection for a camera looking down -Z, vertical field of view in degrees, into OpenGL
    /// clip space: the near plane maps to NDC z = -1 and the far plane to +1.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// Orthographic projection for a camera looking down -Z into OpenGL clip space; near and far
    /// are distances in front of the camera.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    /// The translation part (fourth column).
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// The rotation part of a TRS matrix (scale divided out of the columns).
    Quaternion rotation() const;
    /// The per-axis scale of a TRS matrix (lengths of the first three columns).
    Vector3 lossyScale() const;

    /// Inverse matrix; a singular matrix gives zero().
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    /// Full projective transform of a point, with the divide by w.
    Vector3 MultiplyPoint(Vector3 point) const {
        const Vector4 h = *this * Vector4(point, 1.0f);
        return h.ToVector3() / h.w;
    }
    /// Affine transform of a point (the bottom row taken as 0 0 0 1): fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Transform of a direction: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
                m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 result;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
                result.m[col * 4 + row] = sum;
            }
        return result;
    }
};

}  // namespace engine
