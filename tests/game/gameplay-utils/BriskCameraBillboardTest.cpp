/*
 * Checks that a billboard copies the camera manager's world rotation on each simulated frame, and
 * keeps its own while no manager exists. The test runs in that order: frames without a manager
 * first, then a camera object with one, then a second camera pose.
 */
#include <cmath>

#include "SceneryFixture.h"
#include "engine/render/Camera.h"
#include "engine/vcam/Brain.h"
#include "gameplay-utils/BriskCameraBillboard.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace Utils::testing {
namespace {

// A quaternion and its negation describe the same rotation, so the dot product may be 1 or -1; the
// absolute value accepts both.
void ExpectSameRotation(const engine::Quaternion& a, const engine::Quaternion& b) {
    EXPECT_NEAR(std::abs(engine::Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(SceneryFixture, BillboardTakesTheCameraManagersWorldRotationEveryFrame) {
    engine::SceneObject* sign = engine::SceneObject::Create("Sign");
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    // The turned parent separates world from local rotation: a billboard that wrote the camera's
    // rotation as its local one would end up 45 degrees off.
    holder->transform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    sign->transform().SetParent(&holder->transform(), false);
    sign->AddComponent<BriskCameraBillboard>();

    sim.RunFrames(2);
    EXPECT_EQ(TarvoTools::CameraManager::CameraManager::LiveInstance(), nullptr) << "a billboard creates no manager";
    ExpectSameRotation(sign->transform().rotation(), holder->transform().rotation());

    engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<engine::vcam::Brain>();
    cameraObject->AddComponent<TarvoTools::CameraManager::CameraManager>();
    cameraObject->transform().SetEulerAngles({30.0f, 10.0f, 0.0f});
    sim.RunFrames(1);
    ExpectSameRotation(sign->transform().rotation(), cameraObject->transform().rotation());

    cameraObject->transform().SetEulerAngles({-5.0f, 200.0f, 3.0f});
    sim.RunFrames(1);
    ExpectSameRotation(sign->transform().rotation(), cameraObject->transform().rotation());
}

}  // namespace
}  // namespace Utils::testing
