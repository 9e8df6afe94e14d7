/*
 * Gives the physics tests a simulation of their own, short ways to place colliders in it, and a
 * fixed step to move time on. The placing helpers finish the object before they add its collider,
 * and return the collider so that a test can adjust it or add a body to its object.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Simulation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physicstest {

/// A fresh engine and physics world, with helpers that place colliders.
class PhysicsTest : public ::testing::Test {
protected:
    ~PhysicsTest() override {
        simulation_.reset();
    }

    static SceneObject* Place(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject* object = SceneObject::Create(name);
        // Layer and position are set before a caller adds a component, so a collider starts out on
        // the right layer and in the right place.
        object->SetLayer(layer);
        object->transform().SetPosition(position);
        return object;
    }
    static BoxCollider* Box(const Vector3& position, const Vector3& size = Vector3::one(), int layer = 0) {
        auto* box = Place("Box", position, layer)->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    static SphereCollider* Sphere(const Vector3& position, float radius = 0.5f, int layer = 0) {
        auto* sphere = Place("Sphere", position, layer)->AddComponent<SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }
    /// A 100 × 100 ground plane at y = 0.
    static MeshCollider* Ground(int layer = 0) {
        SceneObject* object = Place("Ground", Vector3::zero(), layer);
        // The plane is 10 × 10 before scaling, so a scale of 10 makes it 100 × 100.
        object->transform().SetLocalScale({10, 1, 10});
        auto* mesh = object->AddComponent<MeshCollider>();
        mesh->SetPrimitive("Plane");
        return mesh;
    }
    /// Physics steps of 0.02 s.
    static void Step(int count) {
        // Steps the physics world directly, not through the simulation; 50 steps make one second.
        for (int i = 0; i < count; ++i) PhysicsWorld::Step(0.02f);
    }

    // Made anew for each test, as the framework builds a new fixture object every time.
    std::unique_ptr<Simulation> simulation_ = std::make_unique<Simulation>();
};

// The tolerance holds for each axis on its own, not for the distance between the points.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine::physicstest
