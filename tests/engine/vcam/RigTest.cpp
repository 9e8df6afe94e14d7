/*
 * Checks the rigs that choose or mix among child cameras: by view of the target, by a timed list,
 * by weights and by animator state. Each test makes one rig at the top of the scene, hangs cameras
 * under it, runs frames and looks at the live child or the resulting camera pose. The rig has to
 * come first, because the helper for children parents them to it. Child damping is off, so a
 * child's pose is exact from its first frame.
 */
#include <memory>

#include "VcamTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/vcam/BlendListCamera.h"
#include "engine/vcam/ClearShot.h"
#include "engine/vcam/MixingCamera.h"
#include "engine/vcam/StateDrivenCamera.h"

namespace engine::vcamtest {
namespace {

/// A virtual camera that shows its transform's pose as it is, without aiming.
struct FixedShot : vcam::VirtualCameraBase {
    // Fills in only position and rotation; the time step and the flag are ignored because the pose
    // has no memory between frames.
    void ComputeState(float, bool, vcam::CameraState& state) override {
        state.position = transform().position();
        state.rotation = transform().rotation();
    }
};

/// A rig of type `T` at the top, with helpers that hang still children under it.
class RigTest : public VcamTest {
protected:
    // Keeps the rig as its base type for Child and returns the concrete type, so a test can set
    // the fields of its own kind of rig.
    template <class T>
    T* MakeRig() {
        auto* made = SceneObject::Create("Rig")->AddComponent<T>();
        rig = made;
        return made;
    }
    // Needs MakeRig to have run, since it dereferences rig.
    vcam::VirtualCamera* Child(const std::string& name, const Vector3& position, int priority = 10) {
        vcam::VirtualCamera* child = Still(name, position, priority, &rig->transform());
        child->damping = Vector3::zero();
        child->aimDamping = 0.0f;
        return child;
    }

    vcam::RigCamera* rig = nullptr;
};

// Favourite at the origin looks along Z to the target at z = 10. Side stands at {10, 0, 10}, so
// its line of sight runs along X and never comes near the wall at z = 5. Away has priority 50 but
// faces away, which shows that seeing the target counts before priority. With the wall gone, both
// see it again and Favourite wins with 20 over 5.
TEST_F(RigTest, ClearShotPrefersASeeingChildThenPriority) {
    auto* clearShot = MakeRig<vcam::ClearShot>();
    // A cut lets the camera position be compared with Side's place without waiting for a blend.
    clearShot->defaultBlend.style = vcam::BlendStyle::Cut;
    SceneObject* targetObject = SceneObject::Create("Target");
    targetObject->transform().SetPosition({0.0f, 0.0f, 10.0f});
    targetObject->AddComponent<SphereCollider>();  // the target's own collider never blocks
    clearShot->LookAt = &targetObject->transform();
    vcam::VirtualCamera* favourite = Child("Favourite", {0.0f, 0.0f, 0.0f}, 20);
    vcam::VirtualCamera* side = Child("Side", {10.0f, 0.0f, 10.0f}, 5);
    // A camera that does not aim, facing +Z past the target: the target is behind it.
    SceneObject* awayObject = SceneObject::Create("Away");
    awayObject->transform().SetParent(&clearShot->transform(), false);
    awayObject->transform().SetPosition({0.0f, 0.0f, 30.0f});
    awayObject->AddComponent<FixedShot>()->priority = 50;
    sim.RunFrames(1);
    EXPECT_EQ(clearShot->LiveChild(), favourite) << "Away has the highest priority but does not see its target";

    auto* wall = SceneObject::Create("Wall")->AddComponent<BoxCollider>();
    wall->transform().SetPosition({0.0f, 0.0f, 5.0f});
    sim.RunFrames(2);
    EXPECT_EQ(clearShot->LiveChild(), side) << "the wall hides the target from Favourite";
    ExpectNear(CameraPosition(), side->transform().position());

    Object::DestroyImmediate(&wall->sceneObject());
    sim.RunFrames(2);
    EXPECT_EQ(clearShot->LiveChild(), favourite);
}

// After 60 frames the list enters the second step, and 15 frames are 0.25 s of its 0.5 s blend,
// hence x = 5. A step's blend is the one used to enter it.
TEST_F(RigTest, BlendListPlaysItsStepsOnceOrInALoop) {
    auto* list = MakeRig<vcam::BlendListCamera>();
    vcam::VirtualCamera* first = Child("First", {0.0f, 0.0f, 0.0f});
    vcam::VirtualCamera* second = Child("Second", {10.0f, 0.0f, 0.0f});
    vcam::BlendDefinition cut;
    cut.style = vcam::BlendStyle::Cut;
    vcam::BlendDefinition linear;
    linear.style = vcam::BlendStyle::Linear;
    linear.time = 0.5f;
    // Holds just under a second: the switch falls on the 60th frame of 1/60 s.
    list->instructions = {{first, 0.99f, cut}, {second, 0.99f, linear}};
    sim.RunFrames(1);
    EXPECT_EQ(list->LiveChild(), first);
    sim.RunFrames(60);
    EXPECT_EQ(list->LiveChild(), second);
    sim.RunFrames(15);
    EXPECT_NEAR(CameraPosition().x, 5.0f, 0.05f) << "blending into the second step by its own blend";
    sim.RunFrames(120);
    EXPECT_EQ(list->LiveChild(), second) << "the last camera stays";

    list->loop = true;
    list->SetEnabled(false);
    list->SetEnabled(true);  // enabling plays the list again from the start
    // One frame to start and 60 for each hold. The hold of the second step includes its 0.5 s
    // blend; otherwise the list would still be on step 1 here. The step back to First is a cut, so
    // the position is exact.
    sim.RunFrames(1 + 120);
    EXPECT_EQ(list->CurrentInstruction(), 0u) << "looped back after both holds";
    ExpectNear(CameraPosition(), {0.0f, 0.0f, 0.0f});
}

// Weights go by child order and are normalised by their sum: 1 and 3 become 0.25 and 0.75, giving
// x = 0.75 * 8 = 6, y = 3 and a field of view of 10 + 60 = 70. With B's weight at 0 only A is
// left.
TEST_F(RigTest, MixingCameraWeighsItsChildren) {
    auto* mixer = MakeRig<vcam::MixingCamera>();
    Child("A", {0.0f, 0.0f, 0.0f})->lens.fieldOfView = 40.0f;
    Child("B", {8.0f, 4.0f, 0.0f})->lens.fieldOfView = 80.0f;
    mixer->weights = {1.0f, 3.0f};
    sim.RunFrames(1);
    ExpectNear(CameraPosition(), {6.0f, 3.0f, 0.0f});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 70.0f);
    mixer->SetWeight(1, 0.0f);
    sim.RunFrames(1);
    ExpectNear(CameraPosition(), {0.0f, 0.0f, 0.0f});
    LogCapture log;
    // Indices run from 0 to 7, so 8 is the first one refused.
    mixer->SetWeight(8, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "past the 8 children"), 1u);
}

// The Idle and Run states have rows, and Fall has none. That makes Fall the state that reaches
// defaultCamera and, once that is cleared, the first child, which is idle only because it was
// created first.
TEST_F(RigTest, StateDrivenCameraFollowsTheAnimatorState) {
    AnimatorController controller;
    controller.states = {{"Idle", 1.0f, true, 1.0f, "", 0.0f, ""}, {"Run", 1.0f, true, 1.0f, "", 0.0f, ""},
                         {"Fall", 1.0f, true, 1.0f, "", 0.0f, ""}};
    auto* animator = SceneObject::Create("Animated")->AddComponent<Animator>();
    // The animator gets the address of a local, so the controller must stay alive for as long as
    // frames are run.
    animator->controller = &controller;
    auto* driven = MakeRig<vcam::StateDrivenCamera>();
    driven->defaultBlend.style = vcam::BlendStyle::Cut;
    vcam::VirtualCamera* idle = Child("IdleCam", {0.0f, 0.0f, 0.0f});
    vcam::VirtualCamera* run = Child("RunCam", {5.0f, 0.0f, 0.0f});
    vcam::VirtualCamera* fallback = Child("Fallback", {9.0f, 0.0f, 0.0f});
    driven->animatedTarget = animator;
    driven->instructions = {{"Idle", idle}, {"Run", run}};
    driven->defaultCamera = fallback;
    sim.RunFrames(1);
    EXPECT_EQ(driven->LiveChild(), idle);
    animator->Play("Run");
    sim.RunFrames(1);
    EXPECT_EQ(driven->LiveChild(), run);
    animator->Play("Fall");
    sim.RunFrames(1);
    EXPECT_EQ(driven->LiveChild(), fallback) << "a state without a row shows the default camera";
    driven->defaultCamera = nullptr;
    sim.RunFrames(1);
    EXPECT_EQ(driven->LiveChild(), idle) << "without a default, the first child";
}

}  // namespace
}  // namespace engine::vcamtest
