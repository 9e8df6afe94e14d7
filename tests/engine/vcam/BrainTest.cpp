/*
 * Checks which virtual camera the brain picks and how it moves the real camera from one pick to
 * the next. Priorities are set on the virtual cameras, frames are run, and the resulting camera
 * position is read back. Cameras sit on the X axis, so the x coordinate directly shows the blend
 * weight. One frame is 1/60 s, and the frame of a switch counts as blend time 0, so a test runs 1
 * + 30 frames to stand half a second into a blend.
 */
#include "VcamTestSupport.h"
#include "engine/vcam/ClearShot.h"

namespace engine::vcamtest {
namespace {

using vcam::BlendStyle;

/// Two still cameras 10 units apart on X: A shown, then B switched to with a 1 s blend.
class BrainBlendTest : public VcamTest {
protected:
    // The frame makes A live before a test starts. Without it B would be the first camera shown
    // and would cut in rather than blend.
    void SetUp() override {
        a = Still("A", {0.0f, 0.0f, 0.0f}, 10);
        b = Still("B", {10.0f, 0.0f, 0.0f}, 5);
        sim.RunFrames(1);
    }
    /// Raises B above A, then runs the frame of the switch (blend time 0) and `frames` more.
    void SwitchToB(int frames) {
        b->priority = 20;
        sim.RunFrames(1 + frames);
    }

    vcam::VirtualCamera* a = nullptr;
    vcam::VirtualCamera* b = nullptr;
};

// Both cameras exist before the first frame, so High wins at once and there is no earlier pose to
// blend from.
TEST_F(VcamTest, HighestPriorityDrivesTheCameraAndTheFirstOneCuts) {
    Still("Low", {1.0f, 0.0f, 0.0f}, 1);
    vcam::VirtualCamera* high = Still("High", {5.0f, 0.0f, 0.0f}, 3);
    high->lens.fieldOfView = 35.0f;
    sim.RunFrames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending()) << "nothing to blend from";
    ExpectNear(CameraPosition(), {5.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35.0f) << "the lens is applied too";
}

// HighestPriority is asked directly, without running a frame. Switching an object off and on puts
// its camera last in activation order, and MoveToTopOfPrioritySubqueue has the same effect without
// the switching.
TEST_F(VcamTest, EqualPrioritiesGoToTheMostRecentlyActivated) {
    vcam::VirtualCamera* first = Still("First", {1.0f, 0.0f, 0.0f}, 5);
    vcam::VirtualCamera* second = Still("Second", {2.0f, 0.0f, 0.0f}, 5);
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), second);
    first->sceneObject().SetActive(false);
    first->sceneObject().SetActive(true);
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), first) << "re-activated last";
    second->MoveToTopOfPrioritySubqueue();
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), second);
}

// Off has priority 50 and Child 100, yet the rig wins with 1: a disabled camera does not compete,
// and a rig's child is left to its rig. Deactivating the rig object leaves no candidate at all.
TEST_F(VcamTest, DisabledCamerasAndRigChildrenAreNeverChosen) {
    vcam::VirtualCamera* off = Still("Off", {1.0f, 0.0f, 0.0f}, 50);
    off->SetEnabled(false);
    SceneObject* rigObject = SceneObject::Create("Rig");
    auto* rig = rigObject->AddComponent<vcam::ClearShot>();
    rig->priority = 1;
    Still("Child", {2.0f, 0.0f, 0.0f}, 100, &rigObject->transform());
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), rig);
    rigObject->SetActive(false);
    EXPECT_EQ(vcam::VirtualCameraBase::HighestPriority(), nullptr);
}

// Weights at half time: 0.25 and 0.125 are 0.5 squared and cubed, and 0.75 and 0.875 are their
// mirrors from 1. With B at x = 10, EaseIn must therefore show x = 2.5.
TEST_F(BrainBlendTest, EachStyleGivesItsWeightAtTheMidpoint) {
    struct Case {
        BlendStyle style;
        float weight;
    };
    for (const Case c : {Case{BlendStyle::Linear, 0.5f}, Case{BlendStyle::EaseInOut, 0.5f}, Case{BlendStyle::EaseIn, 0.25f},
                         Case{BlendStyle::EaseOut, 0.75f}, Case{BlendStyle::HardIn, 0.125f},
                         Case{BlendStyle::HardOut, 0.875f}}) {
        // Each round first cuts back to A, so no blend of the previous style is left to start
        // from.
        a->priority = 30;
        b->priority = 5;
        BlendBy(BlendStyle::Cut, 0.0f);
        sim.RunFrames(1);  // back on A at once
        ASSERT_NEAR(CameraPosition().x, 0.0f, 1e-4f);
        BlendBy(c.style, 1.0f);
        b->priority = 40;
        // One frame for the switch at time 0 and 30 frames of 1/60 s make 0.5 s; the 30 frames
        // further down complete the second.
        sim.RunFrames(31);
        EXPECT_NEAR(CameraPosition().x, 10.0f * c.weight, 2e-3f) << static_cast<int>(c.style);
        ASSERT_NE(brain->ActiveBlend(), nullptr);
        EXPECT_NEAR(brain->ActiveBlend()->timeInBlend(), 0.5f, 1e-4f);
        sim.RunFrames(30);
        EXPECT_NEAR(CameraPosition().x, 10.0f, 1e-4f);
        EXPECT_FALSE(brain->IsBlending()) << "complete after its duration";
    }
}

// The curve has a key of 0.8 at 0.5, so half a second in the camera is at 0.8 * 10 = 8, where a
// linear blend would show 5.
TEST_F(BrainBlendTest, CustomCurveShapesTheBlend) {
    BlendBy(BlendStyle::Custom, 1.0f);
    brain->defaultBlend.customCurve = AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    SwitchToB(30);
    EXPECT_NEAR(CameraPosition().x, 8.0f, 2e-3f);
}

// The 3 s duration must be ignored for a cut, so B's pose is there on the very frame of the
// switch.
TEST_F(BrainBlendTest, CutIsInstant) {
    BlendBy(BlendStyle::Cut, 3.0f);
    SwitchToB(0);
    ExpectNear(CameraPosition(), {10.0f, 0.0f, 0.0f});
    EXPECT_FALSE(brain->IsBlending());
}

// The blend reaches its midpoint although the time scale is 0. Once ignoreTimeScale is off, 30
// more frames add no time and x stays at 5.
TEST_F(BrainBlendTest, BlendRunsOnUnscaledTimeWhilePaused) {
    BlendBy(BlendStyle::Linear, 1.0f);
    Time::SetTimeScale(0.0f);
    SwitchToB(30);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 2e-3f);
    brain->ignoreTimeScale = false;
    sim.RunFrames(30);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 2e-3f) << "on scaled time the paused blend holds";
}

// C takes over while the camera is at x = 5, and that pose becomes the new start: 5 + 0.5 * 15 =
// 12.5 after half a second. Starting from B's own place would give 15.
TEST_F(BrainBlendTest, InterruptedBlendStartsFromTheBlendedPose) {
    BlendBy(BlendStyle::Linear, 1.0f);
    SwitchToB(30);
    ASSERT_NEAR(CameraPosition().x, 5.0f, 2e-3f);
    Still("C", {20.0f, 0.0f, 0.0f}, 50);
    sim.RunFrames(1);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 2e-3f) << "no jump at the switch";
    sim.RunFrames(30);
    EXPECT_NEAR(CameraPosition().x, 12.5f, 5e-3f) << "halfway from 5 to 20";
}

// A moves only after the switch frame. A pose frozen at the switch would give x = 5 at the
// midpoint, while the live one gives 0.
TEST_F(BrainBlendTest, OutgoingCameraKeepsMovingDuringTheBlend) {
    BlendBy(BlendStyle::Linear, 1.0f);
    b->priority = 20;
    sim.RunFrames(1);
    a->transform().SetPosition({-10.0f, 0.0f, 0.0f});
    sim.RunFrames(30);
    EXPECT_NEAR(CameraPosition().x, 0.0f, 2e-3f) << "halfway from A's new place (-10) to B (10)";
}

// After 15 frames the blend is at 0.25 of 1 s. Setting 0.5 of 2 s keeps the fraction, 60 frames
// bring it to 1.5 s, or x = 7.5, and 30 more reach the end.
TEST_F(BrainBlendTest, EditingTheRunningBlendTakesEffect) {
    BlendBy(BlendStyle::Linear, 1.0f);
    SwitchToB(15);
    vcam::Blend* blend = brain->ActiveBlend();
    ASSERT_NE(blend, nullptr);
    EXPECT_NEAR(blend->timeInBlend(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(blend->duration(), 1.0f);
    // Same progress fraction over a blend twice as long.
    blend->SetTimeInBlend(0.5f);
    blend->SetDuration(2.0f);
    sim.RunFrames(60);
    EXPECT_NEAR(CameraPosition().x, 7.5f, 2e-3f) << "1.5 s of 2 s";
    EXPECT_TRUE(brain->IsBlending());
    sim.RunFrames(30);
    EXPECT_FALSE(brain->IsBlending());
}

// The listener reads the camera inside the callback, so it would see A's position if it ran before
// placement. It captures locals by reference and is removed by its id before they go out of scope;
// the count staying at 1 proves the removal.
TEST_F(BrainBlendTest, ListenersRunAfterTheCameraIsPlaced) {
    BlendBy(BlendStyle::Cut, 0.0f);
    Vector3 seen;
    int calls = 0;
    const int id = brain->AddCameraUpdatedListener([&] {
        seen = CameraPosition();
        ++calls;
    });
    SwitchToB(0);
    ExpectNear(seen, {10.0f, 0.0f, 0.0f});
    brain->RemoveCameraUpdatedListener(id);
    sim.RunFrames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::vcamtest
