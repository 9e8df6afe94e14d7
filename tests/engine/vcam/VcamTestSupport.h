#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/vcam/Brain.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine::vcamtest {

// Checks each axis by itself, so a failure tells which one is off.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// Frames of 1/60 s, a real camera with a brain, and helpers that place virtual cameras.
class VcamTest : public ::testing::Test {
protected:
    VcamTest() {
        Screen::SetSize(1080, 1920, 420.0f);
        SceneObject* object = SceneObject::Create("Main Camera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<vcam::Brain>();
    }

    /// A plain virtual camera standing still at `position` (no follow target), looking down +Z.
    vcam::VirtualCamera* Still(const std::string& name, const Vector3& position, int priority,
                               Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create(name);
        // The parent is set first and the position afterwards, so attaching to a rig cannot shift
        // the camera from the requested place.
        if (parent) object->transform().SetParent(parent, false);
        object->transform().SetPosition(position);
        auto* virtualCamera = object->AddComponent<vcam::VirtualCamera>();
        virtualCamera->priority = priority;
        return virtualCamera;
    }

    Vector3 CameraPosition() const { return camera->transform().position(); }

    /// Sets the brain's default blend.
    void BlendBy(vcam::BlendStyle style, float seconds) {
        brain->defaultBlend.style = style;
        brain->defaultBlend.time = seconds;
    }

    // Being a member, the simulation is built before the constructor body creates any object.
    Simulation sim{1.0 / 60.0};
    Camera* camera = nullptr;
    vcam::Brain* brain = nullptr;
};

}  // namespace engine::vcamtest
