#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "brisk/engines/validation/Setting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace validation_test {

/// Layer of the level's walls and the mask the movers collide with; movers live on their own layer.
inline constexpr int kWallLayer = 8;
inline constexpr int kMoverLayer = 9;
inline constexpr std::int32_t kWalls = 1 << kWallLayer;

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A fresh engine with a physics world that tests fill with static boxes and code-moved colliders.
class ValidationScene : public ::testing::Test {
protected:
    ValidationScene() { simulation.emplace(); }

    /// A static box of full extents `size` centred at `position`, turned `yawDegrees` about up.
    engine::BoxCollider& Wall(engine::Vector3 position, engine::Vector3 size, float yawDegrees = 0.0f,
                              int layer = kWallLayer) {
        engine::SceneObject* object = engine::SceneObject::Create("Wall");
        object->SetLayer(layer);
        object->transform().SetPositionAndRotation(position, engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
        engine::BoxCollider* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        engine::Physics::SyncTransforms();
        return *box;
    }

    engine::SphereCollider& MovingSphere(engine::Vector3 position, float radius, int layer = kMoverLayer) {
        engine::SceneObject* object = engine::SceneObject::Create("Mover");
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        engine::SphereCollider* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        engine::Physics::SyncTransforms();
        return *sphere;
    }

    /// A capsule with its pivot at its feet, as the kinematic characters carry it.
    engine::CapsuleCollider& MovingCapsule(engine::Vector3 position, float radius, float height) {
        engine::SceneObject* object = engine::SceneObject::Create("Character");
        object->SetLayer(kMoverLayer);
        object->transform().SetPosition(position);
        engine::CapsuleCollider* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(radius);
        capsule->SetHeight(height);
        capsule->SetCenter({0.0f, height * 0.5f, 0.0f});
        engine::Physics::SyncTransforms();
        return *capsule;
    }

    std::optional<engine::Simulation> simulation;
};

}  // namespace validation_test
