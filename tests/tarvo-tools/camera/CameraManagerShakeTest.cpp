/*
 * Starts camera shakes and checks the view matrix they leave on the real camera, frame by frame.
 * Running shakes are kept in the static list CameraManager::shakes; during a frame the brain first
 * places the camera, then the shakes are multiplied onto its view as an override, and finished
 * ones are dropped from the list. When none is left the override goes too. The helpers take the
 * camera's own pose out of the view, so the tests can compare the shake alone with a value worked
 * out by hand.
 */
#include <algorithm>
#include <cmath>

#include "CameraManagerFixture.h"
#include "engine/math/Mathf.h"

namespace CameraManagerTests {
namespace {

using Smooth = Shake::SmoothTypes;
using Noise = Shake::NoiseTypes;

/// The real camera shown by one still managed camera, and a way to read the shake's offset of the view.
class ShakeTest : public CameraManagerTest {
protected:
    // Cuts to a still camera and runs one frame so that the brain has placed the real camera; any
    // later change of the view then comes from a shake.
    void SetUp() override {
        Managed("Still", {0.0f, 1.0f, -5.0f})->Transition(0.0f, engine::vcam::BlendStyle::Cut);
        sim.RunFrames(1);
    }
    /// The shake matrix the camera's view carries now: view × (own view)⁻¹.
    engine::Matrix4x4 ShakeOffset() const {
        // The view looks along negative z, hence the flipped z axis on top of the camera's
        // world-to-local matrix. With no shake the result of this function is the identity.
        const engine::Matrix4x4 own =
            engine::Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * camera->transform().worldToLocalMatrix();
        return camera->worldToCameraMatrix() * own.inverse();
    }
    /// What a Sin shake moves the view by on x: amplitude × envelope × sin(speed × (now + seed)).
    static float SinOffsetX(const Shake& shake, float envelope) {
        // Uses the current time, so it matches the view only if it is called before another frame
        // runs.
        const float now = engine::Time::time();
        return shake.moveExtent.x * envelope * engine::Mathf::Sin(shake.speed * (now + shake.seed.x));
    }
};

TEST_F(ShakeTest, ShortShakeStaysWithinItsExtentFadesOutAndHandsTheViewBack) {
    Shake* shake = CameraManager::ShakePlay(Smooth::EaseOut, Noise::Perlin, {0.5f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                            20.0f, 0.4f);
    ASSERT_NE(shake, nullptr);
    engine::Ref<Shake> held = shake;
    float largestEarly = 0.0f;
    float largestLate = 0.0f;
    // A shake of 0.4 s lasts 24 frames of 1/60 s, so frame 23 is still inside it and the two
    // frames run after the loop are past its end.
    for (int frame = 1; frame <= 23; ++frame) {
        sim.RunFrames(1);
        ASSERT_TRUE(camera->hasWorldToCameraOverride()) << frame;
        const Vector3 offset = ShakeOffset().GetPosition();
        EXPECT_LE(std::abs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 0.5f + 1e-4f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-4f);
        // The first 8 frames, a third of the shake, are measured apart from the rest to show that
        // the movement shrinks.
        float& largest = frame <= 8 ? largestEarly : largestLate;
        largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
    }
    EXPECT_GT(largestEarly, 0.05f) << "it does move the view";
    EXPECT_LT(largestLate, largestEarly) << "and fades out";
    sim.RunFrames(2);
    EXPECT_FALSE(camera->hasWorldToCameraOverride()) << "the engine's own view is back after 0.4 s";
    EXPECT_TRUE(CameraManager::shakes.empty());
    EXPECT_FALSE(held) << "the finished shake is destroyed";
}

TEST_F(ShakeTest, AFinishedCopyIsMadeAnewInItsStorageForTheNextPlay) {
    // The two shakes differ in smoothing, noise, extents, speed and duration, so a value left over
    // from the first would show in the second. The objects made here serve as patterns, and Play
    // starts a copy of them.
    const std::unique_ptr<Shake> quick = Shake::Create(Smooth::EaseOut, Noise::Sin, {0.5f, 0.0f, 0.0f}, {}, 20.0f, 0.2f);
    const std::unique_ptr<Shake> heavy = Shake::Create(Smooth::Constant, Noise::Perlin, {0.0f, 0.25f, 0.0f}, {1.0f, 2.0f, 3.0f}, 5.0f, 0.3f);
    Shake* first = quick->Play();
    ASSERT_NE(first, nullptr);
    const engine::Ref<Shake> held = first;
    sim.RunSeconds(0.3);
    ASSERT_TRUE(CameraManager::shakes.empty());
    EXPECT_FALSE(held) << "the finished shake reads as destroyed";

    Shake* second = heavy->Play();
    EXPECT_EQ(second, first) << "played in the storage the finished one left";
    EXPECT_FALSE(held) << "a reference to the finished shake does not see the new one";
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->smooth, Smooth::Constant);
    EXPECT_EQ(second->noise, Noise::Perlin);
    EXPECT_EQ(second->moveExtent, Vector3(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(second->rotateExtent, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(second->speed, 5.0f);
    EXPECT_FLOAT_EQ(second->duration, 0.3f);
    EXPECT_FALSE(second->loop);
    EXPECT_FLOAT_EQ(second->startTime, engine::Time::time()) << "started now";
    // The first shake would be over after 0.2 s, but this one lasts 0.3 s and must still be
    // listed; 0.35 s after its start it is gone.
    sim.RunSeconds(0.2);
    EXPECT_EQ(CameraManager::shakes.size(), 1u) << "runs its own duration, not the finished one's";
    sim.RunSeconds(0.15);
    EXPECT_TRUE(CameraManager::shakes.empty());
}

TEST_F(ShakeTest, LoopingEaseInOutGrowsForASecondThenStaysFull) {
    // Without a duration the shake loops. The duration then stands for the time it takes to ease
    // in, not for its end.
    Shake* shake = CameraManager::ShakePlay(Smooth::EaseInOut, Noise::Sin, {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f);
    EXPECT_EQ(shake->smooth, Smooth::EaseIn) << "a looping shake only eases in";
    EXPECT_FLOAT_EQ(shake->duration, Shake::TRANSITION_DURATION);
    for (const float seed : {shake->seed.x, shake->seed.y, shake->seed.z}) {
        EXPECT_GE(seed, 0.0f);
        EXPECT_LE(seed, Shake::SEED_RANGE);
    }
    sim.RunSeconds(0.5);
    // Halfway through the one-second ease-in the envelope is sin(0.5 × π/2), about 0.71; from one
    // second on it stays at 1.
    EXPECT_NEAR(ShakeOffset().GetPosition().x, SinOffsetX(*shake, std::sin(0.25f * engine::Mathf::PI)), 1e-3f);
    sim.RunSeconds(2.0);
    EXPECT_NEAR(ShakeOffset().GetPosition().x, SinOffsetX(*shake, 1.0f), 1e-3f);
    sim.RunSeconds(5.0);
    EXPECT_EQ(CameraManager::shakes.size(), 1u) << "loops until stopped";
}

TEST_F(ShakeTest, StopFadesALoopOutOverASecond) {
    Shake* shake = CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f);
    sim.RunSeconds(1.0);
    // Stopping without haste turns the loop into a one-shot shake that eases out from this moment.
    shake->Stop(false);
    EXPECT_FALSE(shake->loop);
    EXPECT_EQ(shake->smooth, Smooth::EaseOut);
    sim.RunSeconds(0.5);
    // Half a second into the fade the envelope is 1 − sin(π/4), about 0.29. A further 0.55 s takes
    // it past the full second, and the shake is removed.
    EXPECT_NEAR(ShakeOffset().GetPosition().x, SinOffsetX(*shake, 1.0f - std::sin(0.25f * engine::Mathf::PI)), 2e-3f);
    sim.RunSeconds(0.55);
    EXPECT_TRUE(CameraManager::shakes.empty());
    EXPECT_FALSE(camera->hasWorldToCameraOverride());
}

TEST_F(ShakeTest, StopImmediatelyEndsItAtTheNextApplication) {
    CameraManager::ShakePlay(Smooth::Constant, Noise::Perlin, {0.3f, 0.3f, 0.3f}, {2.0f, 2.0f, 2.0f}, 3.0f);
    CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.3f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f);
    sim.RunFrames(3);
    ASSERT_TRUE(camera->hasWorldToCameraOverride());
    // Two shakes are running, so this also shows that the call reaches every one in the list. The
    // check comes a frame later, when the shakes are next applied.
    CameraManager::ShakeStopAll(true);
    sim.RunFrames(1);
    EXPECT_TRUE(CameraManager::shakes.empty());
    EXPECT_FALSE(camera->hasWorldToCameraOverride());
}

TEST_F(ShakeTest, StopIsIgnoredByAShortShakeThatDoesNotLoop) {
    Shake* shake = CameraManager::ShakePlay(Smooth::EaseInOut, Noise::Perlin, {0.5f, 0.0f, 0.0f}, {}, 20.0f, 0.4f);
    sim.RunFrames(3);
    const float startTime = shake->startTime;
    // Even an immediate stop leaves the smoothing, duration and start time of a shake that does
    // not loop as they were; it plays on to 0.4 s.
    shake->Stop(true);
    EXPECT_EQ(shake->smooth, Smooth::EaseInOut);
    EXPECT_FLOAT_EQ(shake->duration, 0.4f);
    EXPECT_FLOAT_EQ(shake->startTime, startTime);
    sim.RunFrames(1);
    EXPECT_EQ(CameraManager::shakes.size(), 1u) << "still playing to its own end";
}

TEST_F(ShakeTest, ShakeOfNoDurationEndsAtOnceInsteadOfDividingByZero) {
    // The progress of a shake is its elapsed time over its duration, so a duration of 0 needs a
    // case of its own.
    CameraManager::ShakePlay(Smooth::EaseOut, Noise::Perlin, {0.5f, 0.5f, 0.0f}, {}, 20.0f, 0.0f);
    sim.RunFrames(1);
    EXPECT_TRUE(CameraManager::shakes.empty());
    EXPECT_FALSE(camera->hasWorldToCameraOverride());
}

TEST_F(ShakeTest, ShakesComposeLastStartedFirst) {
    // Rotation then translation do not commute, so the order shows.
    Shake* turn = CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {}, {0.0f, 30.0f, 0.0f}, 1.0f);
    Shake* move = CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {2.0f, 0.0f, 0.0f}, {}, 1.0f);
    sim.RunFrames(1);
    // No frame runs in between, so both matrices are worked out for the same time as the view. The
    // shake started last stands on the left of the product.
    const engine::Matrix4x4 expected = move->ComputeMatrix() * turn->ComputeMatrix();
    const engine::Matrix4x4 applied = ShakeOffset();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(applied.m[i], expected.m[i], 1e-4f) << i;
}

TEST_F(ShakeTest, ShakeIsAppliedAfterTheBrainPlacedTheCamera) {
    CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.1f, 0.1f, 0.1f}, {}, 5.0f);
    sim.RunFrames(1);
    Managed("Far", {100.0f, 0.0f, 0.0f})->Transition(0.0f, engine::vcam::BlendStyle::Cut);
    sim.RunFrames(1);
    ASSERT_NEAR(camera->transform().position().x, 100.0f, 1e-3f);
    // The longest offset with 0.1 on each axis is 0.1 × √3, about 0.173. Shaken around the
    // previous pose, the view would be off by about 100.
    EXPECT_LE(ShakeOffset().GetPosition().magnitude(), 0.18f) << "the view is shaken around this frame's pose";
}

TEST_F(ShakeTest, ShakesOutliveTheManager) {
    CameraManager::ShakePlay(Smooth::Constant, Noise::Sin, {0.1f, 0.0f, 0.0f}, {}, 5.0f);
    // Removes only the manager component. The shakes are in a static list and not in the manager,
    // so the looping one is still there after the next frame.
    engine::Object::DestroyImmediate(manager);
    sim.RunFrames(1);
    EXPECT_EQ(CameraManager::shakes.size(), 1u);
}

}  // namespace
}  // namespace CameraManagerTests
