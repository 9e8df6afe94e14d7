/*
 * Builds, reads and takes apart 4x4 transforms whose sixteen floats lie column by column.
 * Translation, scale and look-at matrices go through TRS, while the two projections fill in their
 * few non-trivial elements through the bounds-checked call operator. Row, column and element
 * access share one index check, so a bad index throws before the array is touched. Inverse and
 * determinant share the adjugate, which the inverse then divides by the determinant.
 */
#include "engine/math/Matrix4x4.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Returns the index it was given, so a check can sit inside an index expression; the message
// string is built only on failure.
int CheckedIndex(int index, const char* what) {
    if (index < 0 || index > 3)
        throw std::out_of_range(std::string("Matrix4x4 ") + what + " " + std::to_string(index) + " is out of range 0..3");
    return index;
}

// Adjugate (transposed cofactor matrix) by cofactor expansion; the same formulas hold for
// column-major and row-major storage.
void Adjugate(const float* m, float* inv) {
    // inv must not overlap m: inv[0] is stored here, yet m[0] is still read for inv[5] and later
    // entries. Nothing is divided here, so a singular matrix is valid input.
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
}

// Expands along the first column of m, whose cofactors sit in the adjugate's first row, at 0, 4, 8
// and 12. For a diagonal of 2, 3, 4, 1, adjugate[0] is 12 and the result 24.
float DeterminantFrom(const float* m, const float* adjugate) {
    return m[0] * adjugate[0] + m[1] * adjugate[4] + m[2] * adjugate[8] + m[3] * adjugate[12];
}

}  // namespace

// Element (1, 3) is m[3 * 4 + 1] = m[13], the y translation.
float& Matrix4x4::operator()(int row, int col) { return m[CheckedIndex(col, "column") * 4 + CheckedIndex(row, "row")]; }
float Matrix4x4::operator()(int row, int col) const {
    return m[CheckedIndex(col, "column") * 4 + CheckedIndex(row, "row")];
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }

// The local +Z axis ends up pointing at `to`. The difference needs no normalizing, and when both
// points coincide LookRotation gives identity, leaving a pure translation.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

// Requires a nonzero aspect and zNear different from zFar, since both are divided by.
Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const float focal = 1.0f / Mathf::Tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    // Starts from all zeros rather than identity: element (3, 3) must stay 0 so that w becomes
    // exactly -z.
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    result(2, 2) = (zFar + zNear) / depth;
    // With near 1 and far 3, the z row holds -2 and -3: z = -1 gives -1 over w = 1, and z = -3
    // gives 3 over w = 3, so NDC -1 and +1.
    result(2, 3) = 2.0f * zFar * zNear / depth;
    result(3, 2) = -1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The identity's bottom row keeps w at 1, so no perspective divide takes effect.
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = -2.0f / (zFar - zNear);
    // Moves the centre of the range to 0. For left 0 and right 800 the scale is 0.0025 and the
    // offset -1, so x = 800 lands on +1.
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

Vector4 Matrix4x4::GetColumn(int index) const {
    const int c = CheckedIndex(index, "column") * 4;
    return {m[c], m[c + 1], m[c + 2], m[c + 3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    const int c = CheckedIndex(index, "column") * 4;
    m[c] = column.x;
    m[c + 1] = column.y;
    m[c + 2] = column.z;
    m[c + 3] = column.w;
}

// Neighbours in a row are four floats apart, one per column.
Vector4 Matrix4x4::GetRow(int index) const {
    const int r = CheckedIndex(index, "row");
    return {m[r], m[r + 4], m[r + 8], m[r + 12]};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    const int r = CheckedIndex(index, "row");
    m[r] = row.x;
    m[r + 4] = row.y;
    m[r + 8] = row.z;
    m[r + 12] = row.w;
}

// The columns go in with their scale still on them, because FromAxes divides each by its length.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::FromAxes(GetColumn(0).ToVector3(), GetColumn(1).ToVector3(), GetColumn(2).ToVector3());
}

// Lengths carry no sign, so a scale of -2 on an axis is reported as 2.
Vector3 Matrix4x4::lossyScale() const {
    return {GetColumn(0).ToVector3().magnitude(), GetColumn(1).ToVector3().magnitude(),
            GetColumn(2).ToVector3().magnitude()};
}

Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 result;
    Adjugate(m, result.m);
    const float det = DeterminantFrom(m, result.m);
    // The test is for exactly zero and must precede the division; a determinant merely close to
    // zero passes and gives very large elements.
    if (det == 0.0f) return zero();
    for (float& element : result.m) element /= det;
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    // Writes into a separate matrix, so no source element is overwritten before it is read; m[4],
    // for example, lands in result.m[1].
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) result.m[row * 4 + col] = m[col * 4 + row];
    return result;
}

// Uses the same helpers as inverse(), so a result of 0 marks the matrices for which inverse()
// returns zero().
float Matrix4x4::determinant() const {
    float adjugate[16];
    Adjugate(m, adjugate);
    return DeterminantFrom(m, adjugate);
}

}  // namespace engine
