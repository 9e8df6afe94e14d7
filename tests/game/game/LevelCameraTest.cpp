/*
 * Exercises the intro camera's two targets: the one it follows and the one it looks at. The
 * fixture builds a main camera with brain and manager, an intro camera object under a "Cameras"
 * parent, and a leader standing away from the origin. Each test then drives InitializeTargets and
 * UpdateTargets by hand with the leader's transform and reads back where the targets stand.
 * Simulated frames are run between updates because the heading is smoothed over frame time, and
 * after a destroy request before its result is checked.
 */
#include <gtest/gtest.h>

#include "PusherVectorExpect.h"

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vcam/Brain.h"
#include "engine/vcam/VirtualCamera.h"
#include "game/IntroCamera.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using PusherTests::ExpectNear;

/// The real camera with its brain and manager, an intro camera under a "Cameras" parent, and a
/// convoy leader it frames.
class LevelCameraTest : public ::testing::Test {
protected:
    LevelCameraTest() {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        engine::SceneObject* real = engine::SceneObject::Create("Main Camera");
        real->AddComponent<engine::Camera>();
        real->AddComponent<engine::vcam::Brain>();
        real->AddComponent<TarvoTools::CameraManager::CameraManager>();

        cameras = engine::SceneObject::Create("Cameras");
        engine::SceneObject* object = engine::SceneObject::Create("IntroCamera");
        object->transform().SetParent(&cameras->transform(), false);
        // The object stays inactive until both components are on it, so neither of them wakes
        // while the other is still absent.
        object->SetActive(false);
        virtualCamera = object->AddComponent<engine::vcam::VirtualCamera>();
        intro = object->AddComponent<Games::IntroCamera>();
        object->SetActive(true);

        leader = engine::SceneObject::Create("Convoy");
        // A yaw of 90° turns forward from +z to +x, which is why the first test expects the
        // followed target to face Vector3::right().
        leader->transform().SetPositionAndRotation(Vector3(4.0f, 0.0f, 7.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));
    }

    // As a member it is constructed before the constructor body runs, so the simulation exists by
    // the time the first scene object is created.
    engine::Simulation sim{1.0 / 50.0};
    engine::SceneObject* cameras = nullptr;
    engine::vcam::VirtualCamera* virtualCamera = nullptr;
    Games::IntroCamera* intro = nullptr;
    engine::SceneObject* leader = nullptr;
};

TEST_F(LevelCameraTest, InitializeTargetsMakesTwoSiblingTargetsForTheVirtualCamera) {
    intro->InitializeTargets(&leader->transform());
    ASSERT_TRUE(intro->isInitialized);
    engine::Transform* follow = intro->targetFollow.Get();
    engine::Transform* look = intro->targetLook.Get();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(follow->sceneObject().name(), "IntroCamera_TargetFollow");
    EXPECT_EQ(look->sceneObject().name(), "IntroCamera_TargetLook");
    EXPECT_EQ(follow->parent(), &cameras->transform());
    EXPECT_EQ(look->parent(), &cameras->transform());
    EXPECT_EQ(virtualCamera->Follow.Get(), follow);
    EXPECT_EQ(virtualCamera->LookAt.Get(), look);
    ExpectNear(follow->position(), Vector3(4.0f, 0.0f, 7.0f), 1e-6f);
    ExpectNear(follow->forward(), Vector3::right(), 1e-5f);
    ExpectNear(look->position(), Vector3::zero(), 1e-6f);  // placed only by the first update
}

TEST_F(LevelCameraTest, ASecondInitializeReusesTheTargetsAndOnlyPlacesTheFollowedOne) {
    intro->InitializeTargets(&leader->transform());
    engine::Transform* follow = intro->targetFollow.Get();
    engine::Transform* look = intro->targetLook.Get();
    // A position that InitializeTargets would not produce by itself, so a second call that placed
    // the look target again would show.
    look->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    // Counted after the first call, with both targets already among the children; a second pair
    // would raise it.
    const std::size_t siblings = cameras->transform().childCount();

    leader->transform().SetPosition(Vector3(-2.0f, 0.0f, 1.0f));
    intro->InitializeTargets(&leader->transform());
    EXPECT_EQ(intro->targetFollow.Get(), follow);
    EXPECT_EQ(intro->targetLook.Get(), look);
    EXPECT_EQ(cameras->transform().childCount(), siblings);
    ExpectNear(follow->position(), Vector3(-2.0f, 0.0f, 1.0f), 1e-6f);
    ExpectNear(look->position(), Vector3(1.0f, 2.0f, 3.0f), 1e-6f);
}

TEST_F(LevelCameraTest, UpdateTargetsBeforeInitializeDoesNothing) {
    intro->UpdateTargets(&leader->transform());
    EXPECT_FALSE(intro->targetFollow);
    EXPECT_FALSE(intro->targetLook);
    // A tolerance of zero asks for the untouched starting value, not merely a close one.
    ExpectNear(intro->onSplineForward, Vector3::forward(), 0.0f);
}

TEST_F(LevelCameraTest, UpdateTargetsFollowsTheLeaderWithASmoothedHeading) {
    // Undoes the fixture's yaw so that smoothing starts from +z and the later turn to +x is a full
    // 90°.
    leader->transform().SetRotation(Quaternion::identity());
    intro->InitializeTargets(&leader->transform());
    leader->transform().SetPositionAndRotation(Vector3(5.0f, 0.0f, 9.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f));

    sim.RunFrames(1);  // a frame of 0.02 s for the smoothing
    intro->UpdateTargets(&leader->transform());
    engine::Transform* follow = intro->targetFollow.Get();
    engine::Transform* look = intro->targetLook.Get();
    ExpectNear(follow->position(), Vector3(5.0f, 0.0f, 9.0f), 1e-6f);
    const float turned = Vector3::Angle(Vector3::forward(), follow->forward());
    EXPECT_GT(turned, 0.1f);
    EXPECT_LT(turned, 20.0f);  // a 90° turn of the leader is spread over the smoothing time
    // The update gives the look target the pose of the followed one; until then it had not been
    // placed.
    ExpectNear(look->position(), follow->position(), 1e-6f);
    EXPECT_TRUE(engine::Approximately(look->rotation(), follow->rotation()));

    // Frames and updates alternate, since each update smooths by one frame's time. 150 frames of
    // 0.02 s are 3 s, enough to bring the heading within 0.001 of +x.
    for (int frame = 0; frame < 150; ++frame) {
        sim.RunFrames(1);
        intro->UpdateTargets(&leader->transform());
    }
    ExpectNear(follow->forward(), Vector3::right(), 1e-3f);
}

TEST_F(LevelCameraTest, TheTargetsGoWithTheCamera) {
    intro->InitializeTargets(&leader->transform());
    // The references are copied out first because the camera that holds them is about to go;
    // unlike raw pointers, they can still be tested after their targets are destroyed.
    const engine::Ref<engine::Transform> follow = intro->targetFollow;
    const engine::Ref<engine::Transform> look = intro->targetLook;
    engine::Object::Destroy(&intro->sceneObject());
    sim.RunFrames(2);
    EXPECT_FALSE(follow);
    EXPECT_FALSE(look);
}

}  // namespace
