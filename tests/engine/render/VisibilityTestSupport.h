#pragma once
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace engine::rendertest {

/// Counts the visibility hooks its object receives.
class VisibilityRecorder : public Component {
public:
    int becameVisible = 0;
    int becameInvisible = 0;
    /// 1 when it was added beside a renderer already seen.
    int startedSeen = 0;
    void OnBecameVisible() override { ++becameVisible; }
    void OnBecameInvisible() override { ++becameInvisible; }
    bool listensForVisibility() const override { return true; }
};

/// A 1080 × 1920 screen and one camera at the origin looking down world +Z (60° vertical field of
/// view, near 0.3, far 1000); unit cubes are placed in front of it.
class VisibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920, 420.0f);
        camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    }

    /// A unit cube at `position` with a recorder beside its renderer.
    MeshRenderer* Cube(const Vector3& position, const char* name = "Cube") {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* renderer = object->AddComponent<MeshRenderer>();
        object->AddComponent<VisibilityRecorder>();
        return renderer;
    }

    static VisibilityRecorder& RecorderOf(const Renderer& renderer) {
        return *renderer.GetComponent<VisibilityRecorder>();
    }

    Simulation sim;
    Camera* camera = nullptr;
};

}  // namespace engine::rendertest
