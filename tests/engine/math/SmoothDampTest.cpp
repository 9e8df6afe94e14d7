/*
 * Drives the float, vector and angle forms of smooth damping frame by frame and checks the path
 * they take. The loops pass the last result and the same velocity variable back in, because the
 * velocity carries the spring's state between calls. One table of timings and speed caps feeds
 * both a scalar and a vector test, which check each step as well as the end point. The other tests
 * cover the closed-form curve, frames of zero length and an angle that crosses zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathTestSupport.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

struct DampCase {
    float smoothTime;
    float deltaTime;
    float maxSpeed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DampCase.
void PrintTo(const DampCase& c, std::ostream* os) {
    *os << "smoothTime " << c.smoothTime << ", dt " << c.deltaTime << ", maxSpeed " << c.maxSpeed;
}

class SmoothDampConvergence : public ::testing::TestWithParam<DampCase> {
  protected:
    // Enough frames for the spring to settle: ten smooth times plus the time the speed cap needs,
    // and never fewer than 100 frames.
    int StepsToSettle(float distance) const {
        const DampCase c = GetParam();
        // For smoothTime 2, dt 0.02, maxSpeed 1 and distance 10 this gives 20 + 20 = 40 seconds,
        // about 2000 steps. Smooth time 0 without a cap gives a single step, which the minimum
        // lifts to 100.
        const float seconds = 10.0f * c.smoothTime + (std::isinf(c.maxSpeed) ? 0.0f : 2.0f * distance / c.maxSpeed);
        return Mathf::Max(static_cast<int>(seconds / c.deltaTime) + 1, 100);
    }
};

TEST_P(SmoothDampConvergence, ScalarReachesTargetFromEitherSideWithoutOvershoot) {
    const DampCase c = GetParam();
    for (const float target : {10.0f, -10.0f}) {
        float value = 0.0f, velocity = 0.0f;
        // Multiplying by the direction lets one comparison serve both targets: at -4 on the way to
        // -10, (-4 + 10) * -1 = -6, still short of the target.
        const float direction = Mathf::Sign(target);
        for (int step = 0; step < StepsToSettle(10.0f); ++step) {
            const float previous = value;
            value = Mathf::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
            ASSERT_LE((value - target) * direction, 0.0f) << "overshot at step " << step;
            ASSERT_GE((value - previous) * direction, 0.0f) << "moved backwards at step " << step;
            // The factor leaves room for rounding. An infinite maxSpeed makes the limit infinite,
            // so the check then restricts nothing.
            ASSERT_LE(std::abs(value - previous), c.maxSpeed * c.deltaTime * 1.001f) << "too fast at step " << step;
        }
        EXPECT_NEAR(value, target, 1e-2f);
        EXPECT_TRUE(std::isfinite(velocity));
    }
}

TEST_P(SmoothDampConvergence, VectorReachesTargetWithoutOvershoot) {
    const DampCase c = GetParam();
    const Vector3 start(1.0f, -2.0f, 3.0f), target(-4.0f, 6.0f, 0.5f);
    const Vector3 approach = (target - start).normalized();
    Vector3 value = start, velocity = Vector3::zero();
    for (int step = 0; step < StepsToSettle(Vector3::Distance(start, target)); ++step) {
        const Vector3 previous = value;
        value = Vector3::SmoothDamp(value, target, velocity, c.smoothTime, c.maxSpeed, c.deltaTime);
        // The dot product is the signed distance along the line from start to target, negative
        // until the target is passed.
        ASSERT_LE(Vector3::Dot(value - target, approach), 1e-5f) << "passed the target at step " << step;
        ASSERT_LE(Vector3::Distance(value, target), Vector3::Distance(previous, target) + 1e-5f)
            << "moved away at step " << step;
        ASSERT_LE(Vector3::Distance(value, previous), c.maxSpeed * c.deltaTime * 1.001f) << "too fast at step " << step;
    }
    EXPECT_VEC_NEAR(value, target, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Table, SmoothDampConvergence,
                         ::testing::Values(DampCase{0.3f, 1.0f / 60.0f, Mathf::Infinity},
                                           DampCase{1.0f, 1.0f / 30.0f, Mathf::Infinity},
                                           DampCase{0.05f, 0.02f, Mathf::Infinity},
                                           // Steps longer than the smooth time.
                                           DampCase{0.01f, 0.1f, Mathf::Infinity},
                                           DampCase{0.5f, 1.0f / 3.0f, Mathf::Infinity},
                                           // Zero smooth time is lifted to a tiny positive one.
                                           DampCase{0.0f, 1.0f / 60.0f, Mathf::Infinity},
                                           DampCase{0.5f, 1.0f / 60.0f, 4.0f}, DampCase{2.0f, 0.02f, 1.0f}));

TEST(SmoothDamp, FollowsTheCriticallyDampedCurve) {
    // A critically damped spring from rest covers 1 - (1 + t/T') e^(-t/T') of the way, T' = smoothTime/2.
    float value = 0.0f, velocity = 0.0f;
    const float smoothTime = 0.5f, dt = 1.0f / 120.0f;
    // Sixty steps of 1/120 make 0.5 seconds. The fifth argument is the frame time here, not the
    // speed cap as in the longer call.
    for (int step = 0; step < 60; ++step) value = Mathf::SmoothDamp(value, 1.0f, velocity, smoothTime, dt);
    // 0.5 / 0.25 = 2, so the expected value is 1 - 3e^-2, about 0.594.
    const float t = 0.5f / (smoothTime / 2.0f);
    EXPECT_NEAR(value, 1.0f - (1.0f + t) * std::exp(-t), 5e-3f);
}

TEST(SmoothDamp, PausedFrameAtTheTargetKeepsVelocityFinite) {
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, 0.0f), 5.0f);
    // A velocity computed as distance over time would be 0 / 0 here, and NaN would fail this
    // comparison.
    EXPECT_EQ(velocity, 0.0f);

    Vector3 vectorVelocity(1.0f, 0.0f, 0.0f);
    const Vector3 result = Vector3::SmoothDamp(Vector3::one(), Vector3::one(), vectorVelocity, 0.3f, 0.0f);
    EXPECT_EQ(result, Vector3::one());
    EXPECT_TRUE(std::isfinite(vectorVelocity.x));
}

TEST(SmoothDamp, PausedFrameAwayFromTheTargetDoesNotMove) {
    float velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 2.0f);
}

TEST(SmoothDampAngle, TurnsTheShortWayAcrossZero) {
    float angle = 350.0f, velocity = 0.0f;
    for (int step = 0; step < 300; ++step) {
        const float previous = angle;
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 1.0f / 60.0f);
        // The result is not wrapped at 360: it climbs 20 degrees from 350 to 370 instead of
        // falling 340 to 10, so a plain comparison detects the wrong direction.
        ASSERT_GE(angle, previous) << "turned the long way at step " << step;
    }
    EXPECT_NEAR(Mathf::DeltaAngle(angle, 10.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

}  // namespace
}  // namespace engine
