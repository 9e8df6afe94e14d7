/*
 * Checks where a virtual camera places itself relative to its target, how damping delays that, and
 * how a free-look camera orbits. Each test gets its camera from Following, moves or turns the
 * target, runs frames and compares the real camera's pose.
 */
#include "VcamTestSupport.h"
#include "engine/vcam/FreeLook.h"

namespace engine::vcamtest {
namespace {

/// A target at the origin and one virtual camera following and looking at it.
class FramingTest : public VcamTest {
protected:
    // Works for any camera type with Follow and LookAt. It also sets the fixture's target, so it
    // has to run before a test touches that pointer.
    template <class T>
    T* Following() {
        target = &SceneObject::Create("Target")->transform();
        auto* rig = SceneObject::Create("Rig")->AddComponent<T>();
        rig->Follow = target;
        rig->LookAt = target;
        return rig;
    }

    Transform* target = nullptr;
};

// The offset turns with the target: 10 behind a target facing +X is world x = -10, while the
// height of 2 is unchanged by the yaw.
TEST_F(FramingTest, OffsetIsInTheTargetsFrameAndTheAimLooksAtIt) {
    auto* follow = Following<vcam::VirtualCamera>();
    follow->followOffset = {0.0f, 2.0f, -10.0f};
    target->SetEulerAngles({0.0f, 90.0f, 0.0f});  // the target faces +X: behind it is -X
    sim.RunFrames(1);
    ExpectNear(CameraPosition(), {-10.0f, 2.0f, 0.0f});
    const Vector3 towardsTarget = (target->position() - CameraPosition()).normalized();
    ExpectNear(camera->transform().forward(), towardsTarget);
    // The virtual camera's own transform follows its state.
    ExpectNear(follow->transform().position(), CameraPosition());
}

// The first frame settles the camera, so the later move is damped. After 0.5 s, or 30 frames, 1%
// of the 10 units is left, hence 9.9; a single frame covers only about 1.4.
TEST_F(FramingTest, DampingCatchesUpOverItsTimeAndConverges) {
    auto* follow = Following<vcam::VirtualCamera>();
    follow->damping = {0.5f, 0.0f, 0.5f};
    sim.RunFrames(1);
    target->SetPosition({10.0f, 4.0f, 0.0f});
    sim.RunFrames(1);
    EXPECT_LT(CameraPosition().x, 2.0f) << "damped along x";
    EXPECT_NEAR(CameraPosition().y, 4.0f, 1e-4f) << "no damping along y";
    sim.RunFrames(29);
    EXPECT_NEAR(CameraPosition().x, 9.9f, 0.02f) << "99% after the damping time";
    sim.RunFrames(180);
    ExpectNear(CameraPosition(), {10.0f, 4.0f, -10.0f});
}

// The target moves while Other is live. With 5 s of damping one frame would cover about half a
// unit of the 30, so arriving at once shows that the camera dropped its old position. The cut
// keeps a blend from hiding this.
TEST_F(FramingTest, CameraSnapsWhenItBecomesLiveAgain) {
    auto* follow = Following<vcam::VirtualCamera>();
    follow->damping = {5.0f, 5.0f, 5.0f};
    sim.RunFrames(1);
    BlendBy(vcam::BlendStyle::Cut, 0.0f);
    Still("Other", {0.0f, 50.0f, 0.0f}, 100);
    sim.RunFrames(1);
    target->SetPosition({30.0f, 0.0f, 0.0f});
    Object::DestroyImmediate(&SceneObject::Find("Other")->transform().sceneObject());
    sim.RunFrames(1);
    ExpectNear(CameraPosition(), {30.0f, 0.0f, -10.0f});
}

// The y axis runs from the bottom ring at 0 over the middle at 0.5 to the top at 1. At 0.25 height
// and radius are halfway between bottom and middle: (0.4 + 2.5) / 2 = 1.45 and (1.3 + 3) / 2 =
// 2.15. An x value of 90 swings the camera round to -X, and y = 7 acts as 1.
TEST_F(FramingTest, FreeLookOrbitsBetweenItsRings) {
    auto* orbit = Following<vcam::FreeLook>();
    orbit->LookAt = nullptr;  // looks at the follow target instead
    // Without damping each case reaches its final pose in a single frame, independent of the case
    // before it.
    orbit->damping = Vector3::zero();
    orbit->aimDamping = 0.0f;
    struct Case {
        float x, y;
        Vector3 expected;
    };
    for (const Case c : {Case{0.0f, 1.0f, {0.0f, 4.5f, -1.75f}}, Case{0.0f, 0.5f, {0.0f, 2.5f, -3.0f}},
                         Case{0.0f, 0.25f, {0.0f, 1.45f, -2.15f}}, Case{90.0f, 0.0f, {-1.3f, 0.4f, 0.0f}},
                         Case{0.0f, 7.0f, {0.0f, 4.5f, -1.75f}}}) {
        orbit->xAxisValue = c.x;
        orbit->yAxisValue = c.y;
        sim.RunFrames(1);
        ExpectNear(CameraPosition(), c.expected);
        ExpectNear(camera->transform().forward(), (target->position() - c.expected).normalized());
    }
}

}  // namespace
}  // namespace engine::vcamtest
