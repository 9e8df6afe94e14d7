/*
 * Checks that colliders on child objects join the body on their parent, whether the objects come
 * from scene text or from calls. The loading test reads fields back from the components and then
 * casts rays, which shows that the values reached the physics shapes too. The other two move the
 * root or a part after assembly and probe the old and new places. Some probes come before the
 * first step, others after it.
 */
#include <array>

#include "PhysicsTestSupport.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Physics.h"

namespace engine::physicstest {
namespace {

using PhysicsContentTest = PhysicsTest;

TEST_F(PhysicsContentTest, DesignerFieldsBuildABodyFromItsParts) {
    Scene* scene = SceneManager::CreateScene("Physics");
    // Child transforms are relative to the parent, and the body sits on the crate while its
    // colliders sit on the lid. Loading therefore has to link components across two objects.
    const auto problems = LoadSceneFromText(*scene, R"([
        {"id": "crate", "name": "Crate", "layer": 8, "transform": {"position": [10, 0, 0]},
         "components": [{"type": "engine::Rigidbody", "mass": 3, "useGravity": false, "isKinematic": true,
                         "constraints": 16}],
         "children": [
           {"id": "lid", "name": "Lid", "layer": 8, "transform": {"position": [0, 2, 0]},
            "components": [{"type": "engine::CapsuleCollider", "radius": 0.25, "height": 3, "direction": 0,
                            "center": [0, 0.5, 0]},
                           {"type": "engine::BoxCollider", "size": [4, 1, 4], "isTrigger": true}]}]},
        {"id": "ground", "name": "Ground", "components": [{"type": "engine::MeshCollider", "primitive": "Plane"}]}
    ])", "test.scene.json");
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(problems.empty()) << problems.front();
    auto* lid = SceneObject::Find("Crate/Lid");
    ASSERT_NE(lid, nullptr);
    auto* capsule = lid->GetComponent<CapsuleCollider>();
    auto* body = lid->transform().parent()->sceneObject().GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_TRUE(body->isKinematic());
    // The scene gives the number 16, bit 4, which must equal the named flag.
    EXPECT_EQ(body->constraints(), FreezeRotationX);
    EXPECT_EQ(capsule->direction(), 0);
    EXPECT_TRUE(lid->GetComponent<BoxCollider>()->isTrigger());
    // The capsule lies along x at (10, 2.5, 0), 3 long with caps of 0.25: its ends are at x = 8.5 and 11.5.
    RaycastHit hit;
    // Ignoring triggers matters here: the lid's box spans x = 8 to 12, so its near side comes
    // before the capsule's end at 8.5.
    ASSERT_TRUE(Physics::Raycast({0, 2.5f, 0}, Vector3::right(), hit, 20.0f, 1 << 8, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    // The ground names no layer and so is on layer 0. The point (3, 3) lies inside the plane's
    // reach of 5 to each side.
    ASSERT_TRUE(Physics::Raycast({3, 5, 3}, Vector3::down(), hit, 10.0f, 1 << 0));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);  // the 10 × 10 ground plane
}

TEST_F(PhysicsContentTest, ABodyPlacedAfterItsPartsKeepsThemInPlace) {
    SceneObject* root = Place("Body", {0, 0, 0});
    auto* body = root->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    SceneObject* part = Place("Part", {3, 0, 0});
    part->transform().SetParent(&root->transform());
    part->AddComponent<SphereCollider>();
    // Moved after the part was attached and before any step. The part keeps its offset of 3, so
    // its sphere belongs at x = 13.
    root->transform().SetPosition({10, 0, 0});
    std::array<Collider*, 4> found{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({13, 0, 0}, 0.1f, found), 1);
    Step(3);
    // Asked again after stepping, because a body created at the old place could pull the part back
    // to x = 3.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({13, 0, 0}, 0.1f, found), 1);
    ExpectNear(part->transform().position(), {13, 0, 0});
}

TEST_F(PhysicsContentTest, PartsMovedWithinTheirBodyMoveItsShape) {
    SceneObject* root = Place("Body", {0, 0, 0});
    // A kinematic body does not fall, so the part's local moves are the only motion.
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    SceneObject* part = Place("Part", {0, 0, 0});
    part->transform().SetParent(&root->transform());
    part->AddComponent<SphereCollider>();
    Step(1);
    std::array<Collider*, 4> found{};
    part->transform().SetLocalPosition({0, 2, 0});  // as a pusher lifts its sphere onto its base plane
    // The step carries the new local position into the body's shape. The probe at the origin then
    // shows that the old shape is gone, not merely joined by a second one.
    Step(1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.1f, found), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 2, 0}, 0.1f, found), 1);
    // A second move checks that changes are still noticed after the shape has been rebuilt once.
    part->transform().SetLocalPosition({0, 4, 0});
    Step(1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 4, 0}, 0.1f, found), 1);
}

}  // namespace
}  // namespace engine::physicstest
