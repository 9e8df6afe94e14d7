#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "PusherVectorExpect.h"
#include "brisk/time/BriskTime.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Quaternion.h"
#include "engine/navmesh/NavMeshModifier.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vcam/Brain.h"
#include "game/PlayerController.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace PusherTests {

using engine::Vector2;
using engine::Vector3;

inline constexpr int kWallLayer = 8;
inline constexpr int kPusherLayer = 9;
inline constexpr int kOtherLayer = 10;

/// A stand-in for the running level: a convoy leader the test moves by hand, driving a straight
/// track along world +z from the origin.
class StandInLevel : public Games::PusherLevelLink {
public:
    engine::Transform* leader = nullptr;
    float onSplineDistance = 0.0f;

    engine::Transform* ConvoyTransform() const override { return leader; }
    float ConvoyOnSplineDistance() const override { return onSplineDistance; }
    bool GetPositionAndForwardOnSplineByDistance(float distance, Vector3& position, Vector3& forward) const override {
        position = Vector3(0.0f, 0.0f, distance);
        forward = Vector3::forward();
        return true;
    }
};

/// One physics step per frame (0.02 s) on a 1000 × 2000 screen, seen by an orthographic camera
/// straight above the origin: screen x runs along world x, screen y along world z, and one pixel
/// is 0.02 units on the ground (the screen spans x −10..10, z −20..20). Walkable "NavMeshGround"
/// covers x −40..4 and z −40..40 (its edge eroded half a unit). The convoy stands at (0, 0, −5),
/// the pusher (radius 1, walls on layer 8) at the origin, and touch input is on.
class PusherTest : public ::testing::Test {
protected:
    static constexpr float kWidth = 1000.0f;
    static constexpr float kHeight = 2000.0f;
    static constexpr Vector2 kCenter{500.0f, 1000.0f};

    PusherTest() {
        const char* assets = std::getenv("CONVOY_ASSETS");
        if (assets) engine::Content::Initialise(assets);
        engine::Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight), 420.0f);

        engine::SceneObject::Create("BriskTime")->AddComponent<BriskTime>();
        engine::SceneObject::Create("TouchInput")->AddComponent<TarvoTools::TouchInput::TouchInputHandler>()->SetActive(true);
        BuildCamera();
        BuildGround();
        convoy = engine::SceneObject::Create("Convoy");
        convoy->transform().SetPosition(Vector3(0.0f, 0.0f, -5.0f));
        level.leader = &convoy->transform();
    }

    ~PusherTest() override {
        sim.reset();  // the objects leave the world before the world goes
        engine::Content::Shutdown();
    }

    void SetUp() override { ASSERT_NE(std::getenv("CONVOY_ASSETS"), nullptr) << "CONVOY_ASSETS names the assets folder"; }

    /// The pusher at `position`, built inactive so its designer fields are in place before it wakes,
    /// as when it is loaded; `configure` may change them.
    template <class Configure>
    Games::PlayerController* BuildPusher(Vector3 position, Configure&& configure) {
        engine::SceneObject* object = engine::SceneObject::Create("Pusher");
        object->SetLayer(kPusherLayer);
        object->SetActive(false);
        object->transform().SetPosition(position);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        engine::SceneObject* sphereObject = engine::SceneObject::Create("Sphere");
        sphereObject->SetLayer(kPusherLayer);
        sphereObject->transform().SetParent(&object->transform(), false);
        auto* sphere = sphereObject->AddComponent<engine::SphereCollider>();
        visual = engine::SceneObject::Create("Visual");
        visual->transform().SetParent(&object->transform(), false);
        trail = engine::SceneObject::Create("Trail");
        trail->transform().SetParent(&object->transform(), false);
        engine::SceneObject* spawn = engine::SceneObject::Create("Spawn");
        spawn->transform().SetParent(&object->transform(), false);
        particles = spawn->AddComponent<engine::ParticleSystem>();
        particles->playOnAwake = false;

        auto* pusher = object->AddComponent<Games::PlayerController>();
        pusher->rigidbody = body;
        pusher->sphereCollider = sphere;
        pusher->visualObject = visual;
        pusher->trailObject = trail;
        pusher->spawnParticleSystem = particles;
        pusher->playerCollisionLayerMask = 1 << kWallLayer;
        pusher->SetLevelLink(&level);
        configure(*pusher);
        object->SetActive(true);
        return pusher;
    }
    Games::PlayerController* BuildPusher(Vector3 position = Vector3::zero()) {
        return BuildPusher(position, [](Games::PlayerController&) {});
    }

    /// A pusher in play at `position`, started up and settled: the next frame runs a play step.
    Games::PlayerController* PlayingPusher(Vector3 position = Vector3::zero()) {
        Games::PlayerController* pusher = BuildPusher(position);
        pusher->Initialize();
        pusher->SetIsMoving(true);
        pusher->StartPlay();
        sim->RunFrames(2);
        return pusher;
    }

    /// Puts the finger down at `from`, moves it by `stroke` and runs until the step that consumes
    /// the stroke has run; the finger stays down.
    void Stroke(Vector2 from, Vector2 stroke) {
        sim->TouchDown(from);
        sim->RunFrames(1);  // the touch down is raised after this frame's step
        sim->TouchMove(from + stroke);
        sim->RunFrames(1);  // a step with a still finger, then the move is raised
        sim->RunFrames(1);  // the step that consumes the stroke
    }

    /// Runs frames until `count` more physics steps have run (a frame runs at most one while the
    /// fixed step is not shorter than the frame).
    void RunPhysicsSteps(int count) {
        const std::int32_t end = BriskTime::FrameFixed() + count;
        while (BriskTime::FrameFixed() < end) sim->RunFrames(1);
    }

    engine::BoxCollider* Wall(Vector3 center, Vector3 size, int layer) {
        engine::SceneObject* object = engine::SceneObject::Create("Wall");
        object->SetLayer(layer);
        object->transform().SetPosition(center);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        engine::Physics::SyncTransforms();
        return box;
    }

    std::optional<engine::Simulation> sim{std::in_place, 0.02};
    StandInLevel level;
    engine::SceneObject* convoy = nullptr;
    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* visual = nullptr;
    engine::SceneObject* trail = nullptr;
    engine::ParticleSystem* particles = nullptr;

private:
    void BuildCamera() {
        cameraObject = engine::SceneObject::Create("Main Camera");
        cameraObject->transform().SetPositionAndRotation(Vector3(0.0f, 50.0f, 0.0f), engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 20.0f;
        cameraObject->AddComponent<engine::vcam::Brain>();
        cameraObject->AddComponent<TarvoTools::CameraManager::CameraManager>();
    }

    static void BuildGround() {
        engine::SceneObject* ground = engine::SceneObject::Create("Ground");
        ground->transform().SetPosition(Vector3(-18.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(44.0f, 1.0f, 80.0f));
        ground->AddComponent<engine::NavMeshModifier>()->area = "NavMeshGround";
        ASSERT_TRUE(ground->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
    }
};

}  // namespace PusherTests
