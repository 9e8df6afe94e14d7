/*
 * Gives the math tests readable failure output and tolerance-based checks. GoogleTest finds the
 * PrintTo overloads by argument-dependent lookup, which is why they sit in the engine namespace
 * and not in engine::test. The two macros hand their arguments to a predicate that returns an
 * AssertionResult, and its failure text prints the values through those same overloads. Functions
 * that are not templates are inline because several test sources include this header.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Readable failure messages for the math types.
inline void PrintTo(const Vector2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Vector4& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "Quaternion(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "Color(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Prints by rows, the way a matrix is written on paper, although the elements are stored by
// columns. A divider goes before each row except the first.
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    for (int row = 0; row < 4; ++row) {
        *os << (row ? " | " : "");
        PrintTo(m.GetRow(row), os);
    }
}

}  // namespace engine

namespace engine::test {

/// EXPECT_PRED_FORMAT3 helper: the two vectors are within `tolerance` of each other.
template <class V>
::testing::AssertionResult VectorsNear(const char* actualText, const char* expectedText, const char*, const V& actual,
                                       const V& expected, float tolerance) {
    // V must supply static Approximately and Distance functions. Both arguments must have the same
    // type, since V is deduced from each.
    if (V::Approximately(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " = " << ::testing::PrintToString(actual) << ", expected "
                                         << expectedText << " = " << ::testing::PrintToString(expected)
                                         << " (distance " << V::Distance(actual, expected) << ")";
}

/// The two quaternions are the same rotation within `toleranceDegrees`.
inline ::testing::AssertionResult RotationsNear(const char* actualText, const char* expectedText, const char*,
                                                const Quaternion& actual, const Quaternion& expected,
                                                float toleranceDegrees) {
    // Compares the angle between the rotations and not the components, because q and -q have
    // opposite components but turn vectors the same way.
    const float angle = Quaternion::Angle(actual, expected);
    // A NaN angle fails this comparison, so it is reported as a failure.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualText << " = " << ::testing::PrintToString(actual) << " differs from "
                                         << expectedText << " = " << ::testing::PrintToString(expected) << " by "
                                         << angle << " degrees";
}

}  // namespace engine::test

// Names are fully qualified so that the macro works from whichever namespace a test is in.
#define EXPECT_VEC_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(::engine::test::VectorsNear, actual, expected, tolerance)
#define EXPECT_ROT_NEAR(actual, expected, toleranceDegrees) \
    EXPECT_PRED_FORMAT3(::engine::test::RotationsNear, actual, expected, toleranceDegrees)
