#include <gtest/gtest.h>

#include <cmath>

#include "PusherTestScene.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace PusherTests {
namespace {

using PlayerControllerScreenTest = PusherTest;

TEST_F(PlayerControllerScreenTest, AWantedPositionPastTheEdgeIsPulledBackByThePixelRadius) {
    struct Case {
        const char* edge;
        Vector3 start;
        Vector2 stroke;
        Vector3 expected;
    };
    // The screen spans x −10..10 and z −20..20; the sphere stays its pixel radius (51 pixels, the
    // whole pixels covering 1 unit at 0.02 units a pixel: 1.02 units) inside each edge.
    const Case cases[] = {
        {"left", Vector3(-8.0f, 0.0f, 0.0f), Vector2(-300.0f, 0.0f), Vector3(-8.98f, 0.0f, 0.0f)},
        {"top", Vector3(0.0f, 0.0f, 17.0f), Vector2(0.0f, 300.0f), Vector3(0.0f, 0.0f, 18.98f)},
        {"bottom", Vector3(0.0f, 0.0f, -18.0f), Vector2(0.0f, -300.0f), Vector3(0.0f, 0.0f, -18.98f)},
        {"bottom left", Vector3(-8.5f, 0.0f, -18.5f), Vector2(-100.0f, -100.0f), Vector3(-8.98f, 0.0f, -18.98f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        Games::PlayerController* pusher = PlayingPusher(c.start);
        ASSERT_FLOAT_EQ(pusher->collisionRadiusPixel, 51.0f);
        Stroke(kCenter, c.stroke);
        ExpectNear(pusher->targetPosition, c.expected, 0.005f);
        sim->TouchUp(kCenter);
        sim->RunFrames(1);
        engine::Object::DestroyImmediate(&pusher->sceneObject());
    }
}

TEST_F(PlayerControllerScreenTest, OffScreenForOneSecondKeepsItAndLongerResetsIt) {
    Games::PlayerController* pusher = PlayingPusher();
    Stroke(kCenter, Vector2(100.0f, 0.0f));
    sim->TouchUp(kCenter);
    sim->RunFrames(1);
    const Vector3 strayed = pusher->targetPosition;
    ASSERT_NEAR(strayed.x, 2.0f, 1e-3f);
    sim->RunSeconds(1.0);  // let the spawn pop of the start finish
    ASSERT_FLOAT_EQ(visual->transform().localScale().x, 1.0f);

    // Steps of 1/32 s add up to exactly one second, so "more than one second" is tested sharply.
    engine::Time::SetFixedDeltaTime(1.0f / 32.0f);
    // The camera looks far away, over ground without a mesh: the pusher can't follow the screen.
    cameraObject->transform().SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    RunPhysicsSteps(32);
    EXPECT_FLOAT_EQ(pusher->outOffScreenDuring, 1.0f);
    ExpectNear(pusher->targetPosition, strayed, 1e-5f);

    RunPhysicsSteps(1);
    EXPECT_FLOAT_EQ(pusher->outOffScreenDuring, 0.0f);
    ExpectNear(pusher->targetPosition, Vector3::zero(), 1e-5f);  // the convoy plus the offset of Initialize
    ExpectNear(pusher->convoyDelta, pusher->convoyDeltaDefault, 1e-5f);
    ExpectNear(pusher->rigidbody->position(), Vector3::zero(), 0.01f);  // put there, then one smoothed step
    EXPECT_LT(visual->transform().localScale().x, 0.5f);  // popping in again
    EXPECT_TRUE(particles->isPlaying());
}

TEST_F(PlayerControllerScreenTest, BackOnScreenTheCountStartsOver) {
    Games::PlayerController* pusher = PlayingPusher();
    cameraObject->transform().SetPosition(Vector3(100.0f, 50.0f, 0.0f));
    sim->RunFrames(40);
    EXPECT_GT(pusher->outOffScreenDuring, 0.7f);
    cameraObject->transform().SetPosition(Vector3(0.0f, 50.0f, 0.0f));
    sim->RunFrames(1);
    EXPECT_FLOAT_EQ(pusher->outOffScreenDuring, 0.0f);
}

TEST_F(PlayerControllerScreenTest, StartPlayMeasuresTheGroundScaleOfTheScreen) {
    Games::PlayerController* pusher = BuildPusher();
    pusher->StartPlay();
    EXPECT_FLOAT_EQ(pusher->pixelToWorldFactor, 0.02f);
    // The fewest whole pixels that cover the radius on the ground.
    const float pixels = pusher->collisionRadiusPixel;
    EXPECT_EQ(pixels, std::floor(pixels));
    EXPECT_GE(pixels * pusher->pixelToWorldFactor, pusher->collisionRadius);
    EXPECT_LT((pixels - 1.0f) * pusher->pixelToWorldFactor, pusher->collisionRadius);

    pusher->UpdateRadius(1.01f);
    EXPECT_FLOAT_EQ(pusher->collisionRadiusPixel, 51.0f);  // whole pixels, rounded up
    EXPECT_FLOAT_EQ(pusher->sphereCollider->radius(), 1.01f);
    ExpectNear(pusher->sphereCollider->transform().localPosition(), Vector3(0.0f, 1.01f, 0.0f), 1e-6f);
}

TEST_F(PlayerControllerScreenTest, ACameraThatMissesTheGroundKeepsTheLastScale) {
    cameraObject->transform().SetRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));  // looking up
    Games::PlayerController* pusher = BuildPusher();
    engine::LogCapture log;
    pusher->StartPlay();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not see the ground plane"), 1u);
    EXPECT_FLOAT_EQ(pusher->pixelToWorldFactor, 1.0f);
    EXPECT_FLOAT_EQ(pusher->collisionRadiusPixel, 1.0f);
}

}  // namespace
}  // namespace PusherTests
