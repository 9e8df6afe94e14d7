/*
 * Loads a small level from scene text and checks that a pusher and three cameras arrive with the
 * fields the text gives them. References between objects must resolve, fields left out must keep
 * their defaults, and the cameras must be known to the camera manager. No frame is run: what is
 * checked is the state that loading alone leaves behind. The content folder comes from an
 * environment variable, and the simulation has to be gone before the content is shut down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ConvoyFollowCamera.h"
#include "game/IntroCamera.h"
#include "game/OutroCamera.h"
#include "game/PlayerController.h"
#include "tarvo-tools/camera/CameraManager.h"

namespace {

using engine::Vector3;

/// A level's pusher and its three cameras as a designer writes them, next to the real camera.
constexpr const char* kScene = R"([
  {"id": "main", "name": "Main Camera", "components": [
    {"type": "engine::Camera"}, {"type": "engine::vcam::Brain"},
    {"type": "TarvoTools::CameraManager::CameraManager"}]},
  {"id": "pusher", "name": "Pusher", "layer": 9, "transform": {"position": [1, 0, 2]},
   "components": [
     {"type": "engine::Rigidbody"},
     {"type": "Games::PlayerController",
      "rigidbody": {"ref": "pusher", "component": "engine::Rigidbody"},
      "sphereCollider": {"ref": "sphere", "component": "engine::SphereCollider"},
      "visualObject": {"ref": "visual"}, "trailObject": {"ref": "trail"},
      "spawnParticleSystem": {"ref": "trail", "component": "engine::ParticleSystem"},
      "playerCollisionLayerMask": 256, "screenMoveFactor": 1.25, "collisionRadius": 0.75,
      "angleFactorAnimationCurve": {"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}}],
   "children": [
     {"id": "sphere", "components": [{"type": "engine::SphereCollider"}]},
     {"id": "visual"},
     {"id": "trail", "components": [{"type": "engine::ParticleSystem", "playOnAwake": false}]}]},
  {"id": "cameras", "name": "Cameras", "children": [
    {"id": "intro", "name": "IntroCamera", "components": [
      {"type": "engine::vcam::VirtualCamera"}, {"type": "Games::IntroCamera", "rotationSmoothTime": 0.8}]},
    {"id": "follow", "name": "ConvoyFollowCamera", "components": [
      {"type": "engine::vcam::VirtualCamera"}, {"type": "Games::ConvoyFollowCamera"}]},
    {"id": "outro", "name": "OutroCamera", "components": [
      {"type": "engine::vcam::VirtualCamera"}, {"type": "Games::OutroCamera"}]}]}
])";

class LevelCameraContentTest : public ::testing::Test {
protected:
    // A missing variable is passed over here, because a fatal assertion cannot be used in a
    // constructor; the test body asserts it instead.
    LevelCameraContentTest() {
        if (const char* assets = std::getenv("CONVOY_ASSETS")) engine::Content::Initialise(assets);
    }
    ~LevelCameraContentTest() override {
        // Members are destroyed after this body has run, so without the explicit reset the
        // simulation and its scene objects would outlive the content.
        sim.reset();
        engine::Content::Shutdown();
    }

    // Optional so that the destructor can end it early. It is built before the constructor body,
    // hence before the content is opened.
    std::optional<engine::Simulation> sim{std::in_place};
};

// Gives null both when no object is found at the path and when the object lacks the component, so
// one check by the caller covers both.
template <class T>
T* Find(const char* path) {
    engine::SceneObject* object = engine::SceneObject::Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

TEST_F(LevelCameraContentTest, APusherAndTheThreeCamerasLoadWithTheirFields) {
    // Stops here with a clear cause when the variable is not set, since the constructor then
    // opened no content folder.
    ASSERT_NE(std::getenv("CONVOY_ASSETS"), nullptr);
    engine::Scene* scene = engine::SceneManager::CreateScene("Level");
    // The scene comes from the text above; the last argument is a name for it, and no such file
    // has to exist.
    const std::vector<std::string> problems = engine::LoadSceneFromText(*scene, kScene, "Level.scene.json");
    // Fatal, and prints the problems, because the checks below make sense only for a scene that
    // loaded whole.
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    auto* pusher = Find<Games::PlayerController>("Pusher");
    ASSERT_NE(pusher, nullptr);
    // The pusher refers to itself by its own id, so the reference must lead to the component on
    // the same object.
    EXPECT_EQ(pusher->rigidbody.Get(), pusher->GetComponent<engine::Rigidbody>());
    ASSERT_NE(pusher->sphereCollider.Get(), nullptr);
    // The child has an id but no name in the text, so its object takes the id as its name.
    EXPECT_EQ(pusher->sphereCollider->sceneObject().name(), "sphere");
    EXPECT_EQ(pusher->playerCollisionLayerMask, 256);
    EXPECT_FLOAT_EQ(pusher->screenMoveFactor, 1.25f);
    EXPECT_FLOAT_EQ(pusher->collisionRadius, 0.75f);
    // Sampled halfway between two keys of value 1. The keys give no tangents, and the curve must
    // still stay flat there.
    EXPECT_FLOAT_EQ(pusher->angleFactorAnimationCurve.Evaluate(0.5f), 1.0f);
    // Fields the file leaves out keep the defaults of a new pusher.
    EXPECT_EQ(pusher->navMeshAreaName, "NavMeshGround");
    EXPECT_EQ(pusher->navMeshAreaMask, 1 << 3);
    EXPECT_EQ(pusher->collisionValidationMaxIteration, 32);
    EXPECT_FLOAT_EQ(pusher->collisionValidationRadiusFactor, 1.0f);
    EXPECT_FLOAT_EQ(pusher->outOffScreenResetAfter, 1.0f);
    EXPECT_FLOAT_EQ(pusher->introDistanceBuffer, 10.0f);
    EXPECT_FLOAT_EQ(pusher->positionSmoothTime, 0.5f);
    EXPECT_FLOAT_EQ(pusher->orientationSmoothTime, 0.5f);
    EXPECT_FLOAT_EQ(pusher->fingerMovementDistance, 1.0f);
    // Created: the target is its placement and the body is hidden until play.
    EXPECT_EQ(pusher->targetPosition, Vector3(1.0f, 0.0f, 2.0f));
    // The text leaves both objects on, so it is the pusher that switches them off while it is
    // being created.
    EXPECT_FALSE(pusher->visualObject->activeSelf());
    EXPECT_FALSE(pusher->trailObject->activeSelf());

    // The cameras switch their objects off until they are switched to: reach them by the manager.
    auto* manager = TarvoTools::CameraManager::CameraManager::LiveInstance();
    ASSERT_NE(manager, nullptr);
    // The manager hands out the camera by its object name and under a general type; the cast gives
    // null if the component found is of another kind.
    auto* intro = dynamic_cast<Games::IntroCamera*>(manager->GetManagedCamera(std::string_view("IntroCamera")));
    ASSERT_NE(intro, nullptr);
    EXPECT_FLOAT_EQ(intro->rotationSmoothTime, 0.8f);
    EXPECT_NE(intro->virtualCamera(), nullptr);
    // All three have registered during loading, even though their objects are switched off by now.
    EXPECT_EQ(manager->ManagedCamera().size(), 3u);
    // Checked by name alone, whereas the intro and outro cameras are also checked for their type.
    EXPECT_NE(manager->GetManagedCamera(std::string_view("ConvoyFollowCamera")), nullptr);
    EXPECT_NE(dynamic_cast<Games::OutroCamera*>(manager->GetManagedCamera(std::string_view("OutroCamera"))), nullptr);
}

}  // namespace
