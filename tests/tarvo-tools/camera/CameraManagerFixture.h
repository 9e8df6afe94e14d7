#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vcam/VirtualCamera.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/camera/ManagedVirtualCamera.h"

namespace CameraManagerTests {

using namespace TarvoTools::CameraManager;
using engine::Vector3;

/// Frames of 1/60 s, the real camera at the origin with its brain and the manager, and managed
/// virtual cameras standing still where they are put. A callback counter per test.
class CameraManagerTest : public ::testing::Test {
protected:
    CameraManagerTest() {
        engine::Screen::SetSize(1080, 1920, 420.0f);
        CameraManager::shakes.clear();
        engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
        camera = object->AddComponent<engine::Camera>();
        brain = object->AddComponent<engine::vcam::Brain>();
        manager = object->AddComponent<CameraManager>();
    }
    ~CameraManagerTest() override {
        CameraManager::shakes.clear();
    }

    /// A managed camera over a still virtual camera at `position`.
    ManagedVirtualCamera* Managed(const std::string& name, const Vector3& position, bool stayActivate = false,
                                  bool setCurrentAtAwake = false) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<engine::vcam::VirtualCamera>();
        // Designer fields are in place before the creation handler runs, as when loading content.
        object->SetActive(false);
        auto* managed = object->AddComponent<ManagedVirtualCamera>();
        managed->stayActivate = stayActivate;
        managed->setCurrentAtAwake = setCurrentAtAwake;
        object->SetActive(true);
        return managed;
    }

    static int Priority(const ManagedCamera* managed) { return managed->VirtualCameraBase()->priority; }
    ManagedCamera::Callback Count() {
        return [this] { ++callbacks; };
    }
    /// Runs frames of 1/60 s until `seconds` of unscaled time have passed.
    void RunRealSeconds(double seconds) { sim.RunFrames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::Simulation sim{1.0 / 60.0};
    engine::Camera* camera = nullptr;
    engine::vcam::Brain* brain = nullptr;
    CameraManager* manager = nullptr;
    int callbacks = 0;
};

}  // namespace CameraManagerTests
