#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisk/engines/kinematic/BriskEngine.h"
#include "brisk/engines/kinematic/Briskbody.h"
#include "brisk/engines/validation/Setting.h"
#include "brisk/time/BriskTime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace KinematicTesting {

/// Names of the bodies in the order their `Simulate` ran.
inline std::vector<std::string>& SimulationLog() {
    static std::vector<std::string> log;
    return log;
}

/// A kinematic body that records its steps and moves by `velocityPerStep` (and turns by
/// `turnPerStep` degrees about Y) each step, carried along by its carrier.
class RecordingBody : public BriskEngines::Briskbody {
public:
    static constexpr BriskEngines::BriskbodyAttribute briskbodyAttribute{BriskEngines::LayerRangeTypes::Kinematicbody, true};
    RecordingBody() : Briskbody(briskbodyAttribute) {}

    void Simulate(float deltaFixed) override {
        SimulationLog().push_back(name());
        engine::Vector3 position = transform().position();
        engine::Quaternion rotation = transform().rotation();
        ApplyMovementFromParent(position, rotation);
        position += velocityPerStep;
        rotation = engine::Quaternion::AngleAxis(turnPerStep, engine::Vector3::up()) * rotation;
        transform().SetPositionAndRotation(position, rotation);
        lastDelta = deltaFixed;
    }

    engine::Vector3 velocityPerStep;
    float turnPerStep = 0.0f;
    float lastDelta = -1.0f;
    int initializations = 0;

protected:
    void Initialization() override { ++initializations; }
};

/// A fresh headless run with one `BriskTime` and, once `CreateEngine` is called, one `BriskEngine`
/// holding `setting`. Frames last one physics step, so every frame runs exactly one step.
class KinematicEngineFixture : public ::testing::Test {
protected:
    KinematicEngineFixture() : sim(0.02) {
        SimulationLog().clear();
        sim.loop().SetPhysicsStep([](float delta) { engine::PhysicsWorld::Step(delta); });
        engine::SceneObject::Create("BriskTime", engine::SceneManager::persistentScene())->AddComponent<BriskTime>();
    }

    BriskEngines::BriskEngine* CreateEngine() {
        engine::SceneObject* host = engine::SceneObject::Create("BriskEngine");
        host->SetActive(false);
        auto* created = host->AddComponent<BriskEngines::BriskEngine>();
        created->setting = &setting;
        host->SetActive(true);
        return created;
    }

    /// A body of type `T` on a new object with its own rigidbody.
    template <class T = RecordingBody>
    T* CreateBody(const std::string& name, engine::Vector3 position = {}) {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->SetActive(false);
        auto* rigidbody = object->AddComponent<engine::Rigidbody>();
        T* body = object->AddComponent<T>();
        body->physicsBody = rigidbody;
        object->SetActive(true);
        return body;
    }

    engine::Simulation sim;
    BriskEngines::Setting setting;
};

}  // namespace KinematicTesting
