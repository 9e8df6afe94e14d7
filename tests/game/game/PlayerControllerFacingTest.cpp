/*
 * Checks how the pusher's facing turns towards its target, and how strokes of the finger choose
 * that target. The first two tests write the target directly and watch the smoothed turn; the last
 * one drives it through touch input and reads only the target.
 */
#include <gtest/gtest.h>

#include "PusherTestScene.h"
#include "engine/math/Mathf.h"

namespace PusherTests {
namespace {

using PlayerControllerFacingTest = PusherTest;

TEST_F(PlayerControllerFacingTest, TheTurnIsSmoothedOverTimeScaledByItsAngle) {
    struct Case {
        float angle;
        float smoothTime;  ///< orientationSmoothTime × |angle| / 180
    };
    // With a base time of 0.5 s, 9° gives 0.5 × 9 / 180 = 0.025 s, and −90° counts by its absolute
    // value: 0.25 s.
    const Case cases[] = {{180.0f, 0.5f}, {9.0f, 0.025f}, {-90.0f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Games::PlayerController* pusher = PlayingPusher();
        pusher->orientationForward = Vector3::forward();
        // The half turn uses the exact opposite vector, since rounding in a rotation could tip the
        // sign of the signed angle.
        pusher->orientationForwardTarget = c.angle == 180.0f
                                               ? Vector3::back()
                                               : engine::Quaternion::AngleAxis(c.angle, Vector3::up()) * Vector3::forward();
        pusher->orientationVelocity = 0.0f;
        sim->RunFrames(1);

        float velocity = 0.0f;
        // SmoothDamp returns the angle still left after one 0.02 s step, so the angle turned is
        // the whole minus that remainder.
        const float expected = c.angle - engine::Mathf::SmoothDamp(c.angle, 0.0f, velocity, c.smoothTime, 0.02f);
        EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), pusher->orientationForward, Vector3::up()), expected, 1e-3f);
        EXPECT_NEAR(pusher->orientationVelocity, velocity, 1e-3f);
        ExpectNear(visual->transform().forward(), pusher->orientationForward, 1e-4f);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
    }
}

TEST_F(PlayerControllerFacingTest, TheFacingSettlesOnItsTarget) {
    Games::PlayerController* pusher = PlayingPusher();
    const Vector3 target = engine::Quaternion::AngleAxis(120.0f, Vector3::up()) * Vector3::forward();
    pusher->orientationForwardTarget = target;
    // The smoothing time for 120° is 0.5 × 120 / 180 ≈ 0.33 s, so 2 s leaves ample room to settle.
    sim->RunSeconds(2.0);
    ExpectNear(pusher->orientationForward, target, 1e-3f);
}

TEST_F(PlayerControllerFacingTest, LongStrokesReplaceTheFacingAndShortOnesBlendIn) {
    struct Case {
        const char* name;
        Vector2 stroke;
        Vector3 expected;
    };
    const Vector3 diagonal = Vector3(1.0f, 0.0f, 1.0f).normalized();
    // With the linear weight curve a 45° stroke weighs cos 45° of its length (0.02 units a pixel):
    // 100 × 100 pixels weigh 2 units, more than the 1 of fingerMovementDistance; 10 × 10 weigh 0.2.
    const Case cases[] = {
        {"long", Vector2(100.0f, 100.0f), diagonal},
        {"short", Vector2(10.0f, 10.0f), (Vector3::forward() * 0.8f + diagonal * 0.2f).normalized()},
        {"against the facing", Vector2(0.0f, -100.0f), Vector3::forward()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Games::PlayerController* pusher = PlayingPusher();
        Stroke(kCenter, c.stroke);
        ExpectNear(pusher->orientationForwardTarget, c.expected, 1e-4f);
        // The finger must be up before the next case, whose stroke begins with a new touch down.
        sim->TouchUp(kCenter);
        sim->RunFrames(1);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
    }
}

}  // namespace
}  // namespace PusherTests
