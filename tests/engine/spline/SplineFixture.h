#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"

namespace engine::splinetest {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A fresh engine and a helper that puts a spline through given points on a new object.
class SplineTest : public ::testing::Test {
protected:
    Spline& MakeSpline(const std::vector<Vector3>& positions) {
        Spline* spline = SceneObject::Create("Spline")->AddComponent<Spline>();
        spline->AppendControlPoints(positions);
        return *spline;
    }

    Simulation simulation;
};

}  // namespace engine::splinetest
