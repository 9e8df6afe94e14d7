/*
 * Tests matrix construction, layout, inversion and the projection builders. Inverses are checked
 * by multiplying back to identity over a table of different matrix kinds, compared element by
 * element through MatricesNear. TRS is compared with its three factors multiplied by hand and with
 * the same steps done on vectors, which ties the matrix and quaternion conventions together. The
 * projection tests push known corners through the matrix and expect the faces of the clip cube.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "MathTestSupport.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

::testing::AssertionResult MatricesNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    // Stops at the first element out of tolerance and names its row and column.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (Mathf::Abs(actual(row, col) - expected(row, col)) > tolerance)
                return ::testing::AssertionFailure() << "element (" << row << ", " << col << ") is " << actual(row, col)
                                                     << ", expected " << expected(row, col);
    return ::testing::AssertionSuccess();
}

class Matrix4x4Inverse : public ::testing::TestWithParam<Matrix4x4> {};
TEST_P(Matrix4x4Inverse, TimesTheMatrixIsIdentityBothWays) {
    const Matrix4x4 m = GetParam();
    EXPECT_TRUE(MatricesNear(m.inverse() * m, Matrix4x4::identity(), 1e-4f));
    EXPECT_TRUE(MatricesNear(m * m.inverse(), Matrix4x4::identity(), 1e-4f));
}
// The scale of -1 gives a negative determinant, and the perspective matrix has a last row other
// than (0, 0, 0, 1), which an inverse meant only for affine matrices would get wrong.
INSTANTIATE_TEST_SUITE_P(
    Table, Matrix4x4Inverse,
    ::testing::Values(Matrix4x4::identity(),
                      Matrix4x4::TRS(Vector3(1, -2, 3), Quaternion::Euler(30, 45, 60), Vector3(2, 0.5f, 3)),
                      Matrix4x4::TRS(Vector3(-10, 0, 5), Quaternion::Euler(0, 180, 0), Vector3(-1, 1, 1)),
                      Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000.0f),
                      Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50.0f),
                      Matrix4x4::LookAt(Vector3(3, 4, 5), Vector3::zero())));

TEST(Matrix4x4Inverse, SingularMatrixGivesZero) {
    // Flattening y makes the determinant 0. The result is the zero matrix, so callers can detect
    // failure without meeting infinities.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4Layout, ColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::Translate(Vector3(4, 5, 6));
    // Element (row, col) is stored at col * 4 + row, so the translation starts at 3 * 4 + 0 = 12.
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t(0, 3), 4.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(4, 5, 6, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 4));
    EXPECT_EQ(t.GetPosition(), Vector3(4, 5, 6));
    EXPECT_EQ(t.transpose().GetColumn(0), Vector4(1, 0, 0, 4));

    Matrix4x4 m = Matrix4x4::identity();
    m.SetRow(1, Vector4(1, 2, 3, 4));
    EXPECT_EQ(m(1, 2), 3.0f);
    m.SetColumn(2, Vector4(7, 8, 9, 10));
    // Column 2 overwrites what SetRow put at (1, 2), changing 3 to 8; its index is 2 * 4 + 1 = 9.
    EXPECT_EQ(m.m[9], 8.0f);
    // Row and column need separate checks: the flat index of (4, 0) is 4, which is a valid element
    // of the next column.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m.GetColumn(-1), std::out_of_range);
    EXPECT_THROW(m.SetRow(4, Vector4::zero()), std::out_of_range);
}

TEST(Matrix4x4Trs, EqualsTranslateRotateScaleComposedByHand) {
    const Vector3 position(1, 2, 3), scale(2, 3, 0.5f);
    const Quaternion rotation = Quaternion::Euler(20, -35, 70);
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    // The rightmost factor acts first: scale, then rotate, then translate. Another order would let
    // the scale stretch the translation or skew the rotated axes.
    EXPECT_TRUE(MatricesNear(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale),
                             1e-5f));
    const Vector3 p(-1, 0.5f, 4);
    EXPECT_VEC_NEAR(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p), 1e-5f);
    // The last row of a TRS matrix is (0, 0, 0, 1), so the divide by w changes nothing and the
    // shorter 3x4 form agrees.
    EXPECT_VEC_NEAR(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-5f);
    // Vectors are directions, so the translation is left out.
    EXPECT_VEC_NEAR(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f);
    EXPECT_ROT_NEAR(trs.rotation(), rotation, 1e-2f);
    EXPECT_VEC_NEAR(trs.lossyScale(), scale, 1e-5f);
    // A rotation has determinant 1, leaving the product of the scales: 2 * 3 * 0.5 = 3.
    EXPECT_NEAR(trs.determinant(), 3.0f, 1e-4f);
    EXPECT_EQ(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f);
}

TEST(Matrix4x4Rotate, MatchesQuaternionRotation) {
    const Quaternion q = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_VEC_NEAR(Matrix4x4::Rotate(q).MultiplyVector(Vector3::forward()), Vector3::right(), 1e-6f);
}

TEST(Matrix4x4LookAt, PlacesAnObjectFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt(Vector3(0, 0, -5), Vector3(5, 0, -5));
    EXPECT_VEC_NEAR(m.MultiplyVector(Vector3::forward()), Vector3::right(), 1e-5f);
    // The matrix maps local space to world space, so the local origin lands at the eye position. A
    // view matrix would be the inverse kind of mapping.
    EXPECT_VEC_NEAR(m.MultiplyPoint3x4(Vector3::zero()), Vector3(0, 0, -5), 1e-6f);
}

TEST(Matrix4x4Perspective, MapsNearAndFarPlanesToMinusOneAndOne) {
    const float zNear = 0.3f, zFar = 100.0f, fov = 60.0f, aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // The projection looks along -Z, so points in front of the camera have negative z.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zNear)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, -zFar)).z, 1.0f, 1e-4f);
    // The top edge of the field of view reaches y = 1, the side edge x = 1 at the aspect ratio.
    const float halfHeight = zNear * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    EXPECT_VEC_NEAR(p.MultiplyPoint(Vector3(halfHeight * aspect, halfHeight, -zNear)), Vector3(1, 1, -1), 1e-4f);
    // Multiplying a Vector4 skips the divide by w that MultiplyPoint performs, so the raw clip
    // coordinates stay visible.
    const Vector4 clip = p * Vector4(0, 0, -10, 1);
    EXPECT_NEAR(clip.w, 10.0f, 1e-5f) << "w carries the depth in front of the camera";
}

TEST(Matrix4x4Ortho, MapsTheBoxToTheClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -1, 3, 0.5f, 20.0f);
    EXPECT_VEC_NEAR(o.MultiplyPoint(Vector3(-4, -1, -0.5f)), Vector3(-1, -1, -1), 1e-5f);
    EXPECT_VEC_NEAR(o.MultiplyPoint(Vector3(6, 3, -20)), Vector3(1, 1, 1), 1e-5f);
    // The middle of the box, x = (-4 + 6) / 2, y = (-1 + 3) / 2 and depth (0.5 + 20) / 2, must
    // land at the origin.
    EXPECT_VEC_NEAR(o.MultiplyPoint(Vector3(1, 1, -10.25f)), Vector3(0, 0, 0), 1e-5f);
}

}  // namespace
}  // namespace engine
