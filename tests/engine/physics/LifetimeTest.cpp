/*
 * Checks what happens to colliders and bodies when parts of them are destroyed, switched, or lose
 * the world they were in, and how the world takes its settings from a project file. The lifetime
 * tests make a change, usually step so that the world takes it up, and then probe the spot with a
 * small overlap sphere to see what is still there. The settings tests use no fixture: they reset
 * the world and start and stop the content system themselves, and that order matters.
 */
#include <array>
#include <filesystem>
#include <fstream>

#include "PhysicsTestSupport.h"
#include "engine/content/Content.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine::physicstest {
namespace {

class PhysicsLifetimeTest : public PhysicsTest {
protected:
    // Shared by the queries of a test. A query's return value says how many entries at the front
    // are its own; the rest may be left from an earlier one.
    std::array<Collider*, 8> found{};
};

// The child's sphere is a part of the root's body, 3 units from the root's box, so a 0.1 probe
// meets one of them at most. Gravity is off so that both stay where the probes look.
TEST_F(PhysicsLifetimeTest, DestroyedPartsLeaveTheirBody) {
    SceneObject* root = Place("Body", {0, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    SceneObject* child = Place("Part", {3, 0, 0});
    child->transform().SetParent(&root->transform());
    child->AddComponent<SphereCollider>();
    root->AddComponent<BoxCollider>();
    Step(1);
    ASSERT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.1f, found), 1);
    Object::DestroyImmediate(child);
    Step(1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({3, 0, 0}, 0.1f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, found), 1);
}

TEST_F(PhysicsLifetimeTest, CollidersOfARemovedBodyBecomeStatic) {
    Ground();
    BoxCollider* box = Box({0, 3, 0});
    auto* body = box->sceneObject().AddComponent<Rigidbody>();
    Step(5);
    Object::DestroyImmediate(body);
    // Read after the body is gone, so this is where the fall stopped. Had the box stayed dynamic,
    // the next 20 steps (0.4 s) would take it down by more than a metre.
    const Vector3 where = box->transform().position();
    Step(20);
    ExpectNear(box->transform().position(), where);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(where, 0.1f, found), 1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsLifetimeTest, TriggerSwitchMovesAColliderOutOfItsBody) {
    BoxCollider* box = Box({0, 3, 0});
    auto* body = box->sceneObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    // A trigger still answers to its body, though queries that ignore triggers pass it by.
    box->SetIsTrigger(true);
    Step(1);
    EXPECT_EQ(box->attachedRigidbody(), body);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 3, 0}, 0.1f, found, Physics::AllLayers, QueryTriggerInteraction::Ignore), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 3, 0}, 0.1f, found, Physics::AllLayers, QueryTriggerInteraction::Collide), 1);
    // The trigger moves with its body.
    body->SetVelocity({1, 0, 0});
    // 50 steps of 0.02 s at 1 m/s carry the body from x = 0 to x = 1.
    Step(50);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 3, 0}, 0.1f, found, Physics::AllLayers, QueryTriggerInteraction::Collide), 1);
}

TEST_F(PhysicsLifetimeTest, ComponentsOutliveAWorldReset) {
    BoxCollider* box = Box({0, 0, 0});
    auto* body = box->sceneObject().AddComponent<Rigidbody>();
    PhysicsWorld::Reset();
    EXPECT_EQ(body->velocity(), Vector3::zero());
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, found), 0);
    box->transform().SetPosition({1, 0, 0});  // the old world's move flags are gone with it
    // Switching the collider off and on is what enters it into the new world, at the place it was
    // moved to meanwhile.
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({1, 0, 0}, 0.1f, found), 1);
    Object::DestroyImmediate(&box->sceneObject());
    Step(1);
}

TEST_F(PhysicsLifetimeTest, BadMeshesAreReportedAndLeftEmpty) {
    auto* mesh = Place("Mesh", {0, 0, 0})->AddComponent<MeshCollider>();
    // Index 2 has no vertex, as there are two, so the whole mesh is refused. An unknown primitive
    // name leaves it empty too, and a good mesh set afterwards works.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(mesh->meshTriangles().empty());
    mesh->SetPrimitive("Teapot");
    EXPECT_TRUE(mesh->meshVertices().empty());
    mesh->SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}, {0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-0.5f, 1, 0}, Vector3::down(), hit, 2.0f));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
}

TEST(PhysicsSettingsTest, TheWorldReadsTheProjectSettings) {
    const auto root = std::filesystem::temp_directory_path() / "convoy-physics-settings";
    std::filesystem::create_directories(root / "resources");
    // Each matrix entry is the bit mask of the layers its row collides with: -1 has every bit set,
    // and -513 has every bit but bit 9 (512). It stands ninth, so it is the row of layer 8. The
    // file has to exist before the content system starts.
    std::ofstream(root / "resources" / "PhysicsSettings.asset.json")
        << R"({"type": "engine::PhysicsSettings", "gravity": [0, -5, 0], "queriesHitTriggers": false,
              "defaultSolverIterations": 4, "layerCollisionMatrix": [-1, -1, -1, -1, -1, -1, -1, -1, -513]})";
    PhysicsWorld::Reset();
    Content::Initialise(root.string());
    EXPECT_TRUE(PhysicsSettings::Current().Problems().empty());
    EXPECT_EQ(PhysicsSettings::Current().defaultSolverIterations, 4);
    ExpectNear(Physics::gravity(), {0, -5, 0});
    EXPECT_FALSE(Physics::queriesHitTriggers());
    // Row 8 leaves out layer 9 while row 9 (missing) allows all: a pair collides only if both agree.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
    // Drops the world that took its gravity and layers from this file, so that later tests in the
    // same process do not inherit them.
    PhysicsWorld::Reset();
    Content::Shutdown();
    std::filesystem::remove_all(root);
}

TEST(PhysicsSettingsTest, SolverIterationsOutsideOneTo255AreAProblem) {
    for (const int iterations : {0, -3, 256}) {
        PhysicsSettings settings;
        settings.defaultSolverIterations = iterations;
        // Stops here unless there is exactly one problem, since the next line reads the first
        // entry.
        ASSERT_EQ(settings.Problems().size(), 1u) << iterations;
        EXPECT_NE(settings.Problems()[0].find("defaultSolverIterations"), std::string::npos);
    }
    EXPECT_TRUE(PhysicsSettings().Problems().empty());
}

}  // namespace
}  // namespace engine::physicstest
