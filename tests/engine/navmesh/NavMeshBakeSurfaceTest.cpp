/*
 * Builds a small scene under one NavMeshSurface and checks which colliders end up in the baked
 * mesh. The fixture creates a ground box and a separate pad, a test changes them, and sampling
 * world positions shows what was baked. Tests that don't call BuildNavMesh or BakePending rely on
 * the bake being done by the first query, so their changes to the scene have to come before it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshModifier.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

/// A level object with a surface and a 20 × 20 box of ground under it, plus a 4 × 4 pad off to the
/// side, both on child objects.
class NavMeshBakeSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = SceneObject::Create("Level");
        // The offset makes world and local positions differ: the ground spans x 40 to 60 and the
        // pad x 68 to 72, so a bake that ignored the parent would miss the sample points.
        level->transform().SetPosition(Vector3(50, 0, 0));
        surface = level->AddComponent<NavMeshSurface>();
        // Centre -0.5 and height 1 put the top of the box at y 0.
        ground = AddBox("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
        pad = AddBox("Pad", Vector3(20, -0.5f, 0), Vector3(4, 1, 4));
    }

    BoxCollider* AddBox(const char* name, const Vector3& position, const Vector3& size) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetParent(&level->transform(), false);
        object->transform().SetLocalPosition(position);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    static bool Sample(const Vector3& point, int mask, NavMeshHit& hit) {
        return NavMesh::SamplePosition(point, hit, 1, mask);
    }

    // Constructed before SetUp runs, so the scene objects are created while it exists. The raw
    // pointers below are not freed by the fixture.
    Simulation sim;
    SceneObject* level = nullptr;
    NavMeshSurface* surface = nullptr;
    BoxCollider* ground = nullptr;
    BoxCollider* pad = nullptr;
    const Vector3 onGround = Vector3(53, 0.3f, 4);
    const Vector3 onPad = Vector3(70, 0.3f, 0);
};

TEST_F(NavMeshBakeSurfaceTest, BakePendingBakesTheTreeAsItStandsThenAndNotAtTheFirstQuery) {
    NavMesh::BakePending();
    // If the bake waited for the first query, the pad would already be missing from the tree and
    // the sample on it would fail.
    Object::DestroyImmediate(&pad->sceneObject());  // gone after the bake: the mesh keeps it
    NavMeshHit hit;
    EXPECT_TRUE(Sample(onPad, NavMesh::AllAreas, hit));
    EXPECT_TRUE(Sample(onGround, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshBakeSurfaceTest, BoxCollidersOfTheTreeBecomeGroundWhereTheyAre) {
    NavMeshHit hit;
    ASSERT_TRUE(Sample(onGround, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.position.x, 53, 1e-3);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_EQ(hit.mask, 1 << NavMesh::GetAreaFromName("Walkable"));
    EXPECT_TRUE(Sample(onPad, NavMesh::AllAreas, hit));
    // x 65 is 5 units from the ground and 3 from the pad, both beyond the sampling distance of 1.
    EXPECT_FALSE(Sample(Vector3(65, 0, 0), NavMesh::AllAreas, hit));  // the gap between them
}

TEST_F(NavMeshBakeSurfaceTest, AModifierMarksItsSubtreeWithAnArea) {
    pad->sceneObject().AddComponent<NavMeshModifier>()->area = "Jump";
    NavMeshHit hit;
    // Area names map to bits of the mask: "Jump" is bit 2 and plain walkable ground is bit 0. The
    // pad must move from one to the other, not belong to both.
    ASSERT_TRUE(Sample(onPad, 1 << 2, hit));
    EXPECT_EQ(hit.mask, 1 << 2);
    EXPECT_FALSE(Sample(onPad, 1 << 0, hit));
    EXPECT_TRUE(Sample(onGround, 1 << 0, hit));
}

TEST_F(NavMeshBakeSurfaceTest, GeometryLeftOutOfTheBake) {
    const std::pair<const char*, std::function<void(BoxCollider&)>> cases[] = {
        {"ignored by a modifier", [](BoxCollider& b) { b.sceneObject().AddComponent<NavMeshModifier>()->ignoreFromBuild = true; }},
        {"a trigger", [](BoxCollider& b) { b.SetIsTrigger(true); }},
        {"disabled", [](BoxCollider& b) { b.SetEnabled(false); }},
        {"on an inactive object", [](BoxCollider& b) { b.sceneObject().SetActive(false); }},
    };
    for (const auto& [what, leaveOut] : cases) {
        // The cases share one pad, so the effect of the previous one is undone first; otherwise a
        // later case could pass because of an earlier one.
        pad->SetIsTrigger(false);
        pad->SetEnabled(true);
        pad->sceneObject().SetActive(true);
        if (auto* modifier = pad->sceneObject().GetComponent<NavMeshModifier>()) Object::DestroyImmediate(modifier);
        leaveOut(*pad);
        // Rebuilt for each case, as the samples would otherwise read the mesh baked before the
        // change.
        ASSERT_TRUE(surface->BuildNavMesh()) << what;
        NavMeshHit hit;
        EXPECT_FALSE(Sample(onPad, NavMesh::AllAreas, hit)) << what;
        EXPECT_TRUE(Sample(onGround, NavMesh::AllAreas, hit)) << what;
    }
}

TEST_F(NavMeshBakeSurfaceTest, AnUnknownAreaBakesNothingAndSaysWhere) {
    pad->sceneObject().AddComponent<NavMeshModifier>()->area = "Lava";
    // Has to exist before the build to catch its message.
    LogCapture log;
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshSurface on \"Level\": nothing baked: \"Pad\" names the unknown area \"Lava\""), 1u);
    NavMeshHit hit;
    // One unknown area name stops the whole bake, so the valid ground is missing as well.
    EXPECT_FALSE(Sample(onGround, NavMesh::AllAreas, hit));
}

TEST_F(NavMeshBakeSurfaceTest, ScaledMeshCollidersAreBakedAtTheirSize) {
    Object::DestroyImmediate(&pad->sceneObject());
    Object::DestroyImmediate(&ground->sceneObject());
    SceneObject* plane = SceneObject::Create("Plane");
    plane->transform().SetParent(&level->transform(), false);
    // The unscaled plane is 10 × 10, so the scaled one spans x 35 to 65 and z -15 to 15.
    plane->transform().SetLocalScale(Vector3(3, 1, 3));  // 30 × 30
    plane->AddComponent<MeshCollider>()->SetPrimitive("Plane");
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshHit hit;
    // One unit inside the edge on both axes; without the scale the plane would end 5 units from
    // its centre.
    EXPECT_TRUE(Sample(Vector3(50 + 14, 0, 14), NavMesh::AllAreas, hit));
    // 1.5 units past the edge, out of reach for the sampling distance of 1.
    EXPECT_FALSE(Sample(Vector3(50 + 16.5f, 0, 0), NavMesh::AllAreas, hit));
}

}  // namespace
