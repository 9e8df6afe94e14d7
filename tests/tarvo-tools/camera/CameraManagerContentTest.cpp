/*
 * Writes a transition and a shake as temporary JSON assets, loads them, and then loads a scene
 * whose objects refer to them, to check that fields, references and registration survive the trip
 * from text to live components. The scene holds the manager and one managed camera of each of six
 * kinds, which are looked up through the manager by name. Assets are compared by pointer, so a
 * scene reference has to resolve to the very instance that Resources loaded.
 */
#include "../core/patterns/TempContent.h"
#include "CameraManagerFixture.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "tarvo-tools/camera/ManagedBlendListCamera.h"
#include "tarvo-tools/camera/ManagedClearShot.h"
#include "tarvo-tools/camera/ManagedFreeLook.h"
#include "tarvo-tools/camera/ManagedMixingCamera.h"
#include "tarvo-tools/camera/ManagedStateDrivenCamera.h"

namespace CameraManagerTests {
namespace {

TEST(CameraManagerContent, SettingsAssetsAndManagedCamerasLoad) {
    engine::Simulation sim;
    // The list of shakes is static and outlives a test, so it is emptied here and again at the
    // end.
    CameraManager::shakes.clear();
    TarvoTests::TempContent content;
    // The file has to be written before Load asks for it. The asset is then known by the bare name
    // given here, both to Load and to the scene's "asset" references.
    content.WriteAsset("CameraSlow", R"({"type": "TarvoTools::CameraManager::Transition", "duration": 1.25, "style": "Custom",
        "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}})");
    content.WriteAsset("CameraBump", R"({"type": "TarvoTools::CameraManager::Shake", "smooth": "EaseInOut", "noise": "Sin",
        "moveExtent": [0.5, 0.25, 0], "rotateExtent": [1, 2, 3], "speed": 20, "loop": true, "duration": 3})");

    const auto* slow = engine::Resources::Load<Transition>("CameraSlow");
    ASSERT_NE(slow, nullptr);
    EXPECT_FLOAT_EQ(slow->Duration(), 1.25f);
    EXPECT_EQ(slow->Style(), engine::vcam::BlendStyle::Custom);
    EXPECT_EQ(slow->Curve().keys().size(), 2u);
    const auto* bump = engine::Resources::Load<Shake>("CameraBump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->smooth, Shake::SmoothTypes::EaseInOut);
    EXPECT_EQ(bump->noise, Shake::NoiseTypes::Sin);
    EXPECT_EQ(bump->rotateExtent, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(bump->loop);

    engine::Scene* scene = engine::SceneManager::CreateScene("Cameras");
    // The manager's brain is not given in the text, so it has to be found on the manager's own
    // object. Likewise only the state-driven camera names its virtualCameraBase; the others have
    // to find the camera component beside them.
    const auto problems = engine::LoadSceneFromText(*scene, R"([
      {"id": "main", "name": "Main Camera", "components": [
        {"type": "engine::Camera"}, {"type": "engine::vcam::Brain"},
        {"type": "TarvoTools::CameraManager::CameraManager", "defaultTransition": {"asset": "CameraSlow"},
         "camera": {"ref": "main", "component": "engine::Camera"}}]},
      {"id": "intro", "name": "Intro", "components": [
        {"type": "engine::vcam::VirtualCamera"},
        {"type": "TarvoTools::CameraManager::ManagedVirtualCamera", "setCurrentAtAwake": true}]},
      {"id": "orbit", "name": "Orbit", "components": [
        {"type": "engine::vcam::FreeLook"}, {"type": "TarvoTools::CameraManager::ManagedFreeLook", "stayActivate": true}]},
      {"id": "clear", "name": "Clear", "components": [
        {"type": "engine::vcam::ClearShot"}, {"type": "TarvoTools::CameraManager::ManagedClearShot"}]},
      {"id": "list", "name": "List", "components": [
        {"type": "engine::vcam::BlendListCamera"}, {"type": "TarvoTools::CameraManager::ManagedBlendListCamera"}]},
      {"id": "mix", "name": "Mix", "components": [
        {"type": "engine::vcam::MixingCamera"}, {"type": "TarvoTools::CameraManager::ManagedMixingCamera"}]},
      {"id": "states", "name": "States", "components": [
        {"type": "engine::vcam::StateDrivenCamera"},
        {"type": "TarvoTools::CameraManager::ManagedStateDrivenCamera", "defaultTransition": {"asset": "CameraSlow"},
         "virtualCameraBase": {"ref": "states", "component": "engine::vcam::StateDrivenCamera"}}]}
    ])", "cameras.scene.json");
    ASSERT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    CameraManager* manager = CameraManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->defaultTransition, slow);
    EXPECT_NE(manager->Camera(), nullptr);
    EXPECT_NE(manager->Brain(), nullptr) << "found on its own object";
    // The six objects after the main camera, each having registered itself with the manager while
    // the scene loaded.
    ASSERT_EQ(manager->managedCameras.size(), 6u);
    // The lookup goes by the object's name, "Intro", not by its scene id, "intro". It returns the
    // base type, so the cast also proves which kind of camera was made.
    auto* intro = dynamic_cast<ManagedVirtualCamera*>(manager->GetManagedCamera("Intro"));
    ASSERT_NE(intro, nullptr);
    EXPECT_NE(intro->virtualCamera(), nullptr);
    EXPECT_EQ(manager->currentManagedCamera.Get(), intro) << "current from its creation";
    // The duration of 1.25 comes from CameraSlow, so the switch made at creation already used the
    // transition set in the scene.
    EXPECT_FLOAT_EQ(manager->currentTransition->Duration(), 1.25f) << "by the manager's default transition";
    EXPECT_NE(dynamic_cast<ManagedFreeLook*>(manager->GetManagedCamera("Orbit"))->freeLook(), nullptr);
    // Intro is the current camera, so Orbit is active here because of stayActivate and not because
    // it is being shown.
    EXPECT_TRUE(manager->GetManagedCamera("Orbit")->sceneObject().activeSelf());
    EXPECT_NE(dynamic_cast<ManagedClearShot*>(manager->GetManagedCamera("Clear"))->clearShot(), nullptr);
    EXPECT_NE(dynamic_cast<ManagedBlendListCamera*>(manager->GetManagedCamera("List"))->blendListCamera(), nullptr);
    EXPECT_NE(dynamic_cast<ManagedMixingCamera*>(manager->GetManagedCamera("Mix"))->mixingCamera(), nullptr);
    auto* states = dynamic_cast<ManagedStateDrivenCamera*>(manager->GetManagedCamera("States"));
    EXPECT_NE(states->stateDrivenCamera(), nullptr);
    // A managed camera can carry a default transition of its own; here it shares the manager's
    // instance.
    EXPECT_EQ(states->defaultTransition, slow);

    Shake* played = bump->Play();
    ASSERT_NE(played, nullptr);
    EXPECT_NE(played, bump) << "a copy plays";
    // The asset loops, and a looping shake has no end to ease out towards, so EaseInOut becomes
    // EaseIn. The change has to land on the copy, or the shared asset would be altered for later
    // plays.
    EXPECT_EQ(played->smooth, Shake::SmoothTypes::EaseIn);
    EXPECT_EQ(bump->smooth, Shake::SmoothTypes::EaseInOut) << "the asset is untouched";
    // The copy loops and would otherwise stay in the static list after this test.
    CameraManager::shakes.clear();
}

}  // namespace
}  // namespace CameraManagerTests
