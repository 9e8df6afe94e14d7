#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameContent.h"
#include "brisk/time/BriskTime.h"
#include "convoys/Convoy.h"
#include "convoys/Settings.h"
#include "convoys/Vehicule.h"
#include "convoys/interactables/Interactable.h"
#include "convoys/interactables/modules/Obstacle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tweens.h"
#include "levels/LevelSceneDefault.h"
#include "tarvo-tools/core/patterns/SingletonRegistry.h"
#include "track/ChunkedSpline.h"

namespace ConvoyTesting {

using Convoys::Convoy;
using Convoys::Vehicule;
using Convoys::Interactables::Interactable;
using Convoys::Interactables::Modules::Obstacle;
using engine::Vector3;

/// A fresh headless run with the game's time, the physics world, a content folder for the game
/// settings and vehicle templates, and builders for a straight track, a convoy and obstacles.
/// Frames last one physics step (0.02 s), so every frame runs exactly one step.
class ConvoyFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr float kSpeed = 5.0f;

    ConvoyFixture() : sim(kStep) {
        sim.loop().SetPhysicsStep([](float delta) { engine::PhysicsWorld::Step(delta); });
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
    }

    /// Writes a vehicle template `vehicules/<name>` whose root is called `name`, with a visible body
    /// child "Body" that is also its explosion centre.
    void WriteVehicule(const std::string& name, float lenght, const std::string& extraFields = "",
                       const std::string& extraChildren = "") const {
        content.WriteTemplate("vehicules/" + name,
                              R"({"id": "root", "name": ")" + name + R"(", "components": [{"type": "Convoys::Vehicule", "lenght": )" +
                                  std::to_string(lenght) +
                                  R"(, "visualTransform": {"ref": "body"}, "explodeTransform": {"ref": "body"})" + extraFields +
                                  R"(}], "children": [{"id": "body", "name": "Body"})" + extraChildren + "]}");
    }

    /// Writes and loads "GameSettings" with the given vehicle templates and start life.
    Games::Settings* LoadSettings(const std::vector<std::string>& vehicules, int startLife, int explosionRadius = 3) const {
        std::string list;
        for (const std::string& name : vehicules) list += (list.empty() ? "" : ", ") + (R"({"template": "vehicules/)" + name + R"("})");
        content.WriteAsset("GameSettings", R"({"type": "Games::Settings", "vehicules": [)" + list + R"(], "explosionRadius": [)" +
                                               std::to_string(explosionRadius) + R"(], "startLife": [)" + std::to_string(startLife) +
                                               R"(], "inGameConvoySpeed": [5], "outroConvoySpeed": [10]})");
        TarvoTools::Core::DesignPatterns::SingletonRegistry::LoadAssetOf<Games::Settings>();
        return Games::Settings::Instance();
    }

    /// A straight track from the origin along +Z.
    ChunkedSplines::ChunkedSpline* CreateTrack(float length) const {
        engine::SceneObject* object = engine::SceneObject::Create("Track");
        auto* spline = object->AddComponent<engine::Spline>();
        spline->SetControlPoints({{Vector3(0.0f, 0.0f, 0.0f)}, {Vector3(0.0f, 0.0f, length)}});
        auto* track = object->AddComponent<ChunkedSplines::ChunkedSpline>();
        track->spline = spline;
        return track;
    }

    /// A level root holding `track`, registered as the running level. It stays disabled: its own
    /// steps (adopting a scene, building track, the state beats) are not what these tests look at.
    Levels::LevelSceneDefault* CreateLevel(ChunkedSplines::ChunkedSpline* track) const {
        engine::SceneObject* object = engine::SceneObject::Create("LevelRoot");
        object->SetActive(false);
        auto* levelRoot = object->AddComponent<Levels::LevelSceneDefault>();
        levelRoot->SetEnabled(false);
        levelRoot->chunkedSpline = track;
        object->SetActive(true);
        return levelRoot;
    }

    /// A level with a straight track of `length` and an initialised convoy leader `z` units along it.
    Convoy* CreateConvoyOnTrack(float z, float length = 100.0f) {
        level = CreateLevel(CreateTrack(length));
        Convoy* convoy = CreateConvoy({0.0f, 0.0f, z});
        convoy->Initialize();
        return convoy;
    }

    /// A convoy leader with a kinematic body at `position`, under a "Level" parent.
    Convoy* CreateConvoy(const Vector3& position) const {
        engine::SceneObject* parent = engine::SceneObject::Create("Level");
        engine::SceneObject* object = engine::SceneObject::Create("Convoy");
        object->transform().SetParent(&parent->transform());
        object->transform().SetPosition(position);
        object->SetActive(false);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        auto* convoy = object->AddComponent<Convoy>();
        convoy->rigidbody = body;
        object->SetActive(true);
        return convoy;
    }

    /// An obstacle floating at `position`: a dynamic body with a solid sphere and a trigger child.
    Obstacle* CreateObstacle(const Vector3& position, const std::string& name = "Obstacle") const {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->SetActive(false);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* interactable = object->AddComponent<Interactable>();
        auto* obstacle = object->AddComponent<Obstacle>();
        obstacle->rigidbody = body;
        engine::SceneObject* trigger = engine::SceneObject::Create("Trigger");
        trigger->transform().SetParent(&object->transform(), false);
        auto* sensor = trigger->AddComponent<engine::SphereCollider>();
        sensor->SetRadius(0.5f);
        sensor->SetIsTrigger(true);
        interactable->interactableTrigger = trigger;
        object->SetActive(true);
        return obstacle;
    }

    static std::vector<Vehicule*> Live(const Convoy& convoy) {
        std::vector<Vehicule*> live;
        for (const engine::Ref<Vehicule>& v : convoy.Vehicules()) live.push_back(v.Get());
        return live;
    }

    GameContent content;
    // Last, so the scenes go before the content they were built from.
    engine::Simulation sim;
    Levels::LevelSceneDefault* level = nullptr;
};

}  // namespace ConvoyTesting
