#pragma once
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace PusherTests {

/// Expects each component of `actual` within `tolerance` of `expected`, naming the component that is off.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace PusherTests
