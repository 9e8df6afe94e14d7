#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "NavMeshTestSupport.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshSurface.h"

using namespace engine;
using namespace engine::navmeshtest;

namespace {

/// A running engine and one stored 10 × 10 chunk of ground (from its surface's origin, +x and +z).
class NavMeshSurfaceTest : public ::testing::Test {
protected:
    // Ground from 0 to 10 bakes to a mesh from about 0.5 to 9.5 on both axes, since the edges are
    // eroded. The expected edge positions in the tests follow from this.
    void SetUp() override {
        navmesh::BakeGeometry geometry;
        AddGround(geometry, 0, 0, 10, 10, 0);
        ASSERT_TRUE(chunk->SetTile(Bake(geometry)));
    }

    // The surface gets a plain pointer while the fixture keeps ownership, so several chunks can
    // share the data. The object is posed before the surface is added.
    NavMeshSurface* AddChunk(const Vector3& position, const Quaternion& rotation = Quaternion::identity()) {
        SceneObject* object = SceneObject::Create("Chunk");
        object->transform().SetPositionAndRotation(position, rotation);
        auto* surface = object->AddComponent<NavMeshSurface>();
        surface->SetNavMeshData(chunk.get());
        return surface;
    }

    static bool Sample(const Vector3& point, float maxDistance, NavMeshHit& hit) {
        return NavMesh::SamplePosition(point, hit, maxDistance, NavMesh::AllAreas);
    }

    Simulation sim;
    std::unique_ptr<NavMeshData> chunk = std::make_unique<NavMeshData>();
};

TEST_F(NavMeshSurfaceTest, TheNearestSurfaceAnswers) {
    AddChunk(Vector3(0, 0, 0));
    AddChunk(Vector3(12, 0, 0));
    NavMeshHit hit;
    // x = 11.2 is 1.3 from the second mesh's edge at 12.5 and 1.7 from the first's at 9.5. Both
    // lie within the limit of 2, so distance has to decide.
    ASSERT_TRUE(Sample(Vector3(11.2f, 0, 5), 2, hit));
    EXPECT_NEAR(hit.position.x, 12.5f, 0.2f);  // second chunk's eroded edge, nearer than the first's 9.5
    EXPECT_NEAR(hit.distance, 1.3f, 0.2f);
    // Bit 0 stands for area index 0, the walkable area the ground was baked with.
    EXPECT_EQ(hit.mask, 1);
    EXPECT_TRUE(hit.hit);
    // Here the first mesh is 1 away and the second 2, so the answer switches although the surfaces
    // were added in the same order.
    ASSERT_TRUE(Sample(Vector3(10.5f, 0, 5), 2, hit));
    EXPECT_NEAR(hit.position.x, 9.5f, 0.2f);
}

TEST_F(NavMeshSurfaceTest, MissesLeaveAnInfiniteHit) {
    AddChunk(Vector3::zero());
    NavMeshHit hit;
    // Set beforehand so that the check below shows a failed call clearing the flag, not just
    // leaving a default alone.
    hit.hit = true;
    // The point is 5 above the mesh and the limit is 1.
    EXPECT_FALSE(Sample(Vector3(5, 5, 5), 1, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.mask, 0);
    EXPECT_TRUE(std::isinf(hit.position.x));
}

TEST_F(NavMeshSurfaceTest, TheMeshFollowsItsObject) {
    NavMeshSurface* surface = AddChunk(Vector3::zero());
    // Moved after the surface was added, so a pose remembered from that moment would fail the
    // samples below.
    surface->transform().SetPositionAndRotation(Vector3(100, 2, 0), Quaternion::Euler(Vector3(0, 90, 0)));
    NavMeshHit hit;
    EXPECT_FALSE(Sample(Vector3(5, 0, 5), 3, hit));
    // Turned 90 degrees about up, local +z now runs along world +x and local +x along world −z.
    ASSERT_TRUE(Sample(Vector3(105, 2, -5), 0.5f, hit));
    EXPECT_NEAR(hit.position.y, 2, 0.15f);
    // z = -9.9 lies in the trimmed border; the nearest mesh point is about 0.4 away, at z = -9.5.
    ASSERT_TRUE(Sample(Vector3(105, 2, -9.9f), 1, hit));
    EXPECT_NEAR(hit.position.z, -9.5f, 0.2f);
}

TEST_F(NavMeshSurfaceTest, OnlyEnabledActiveLiveSurfacesCount) {
    NavMeshSurface* surface = AddChunk(Vector3::zero());
    NavMeshHit hit;
    const Vector3 middle(5, 0, 5);
    surface->SetEnabled(false);
    EXPECT_FALSE(Sample(middle, 1, hit));
    surface->SetEnabled(true);
    surface->sceneObject().SetActive(false);
    EXPECT_FALSE(Sample(middle, 1, hit));
    surface->sceneObject().SetActive(true);
    // Proves that the misses above came from the switches and that both can be undone.
    EXPECT_TRUE(Sample(middle, 1, hit));
    Object::DestroyImmediate(&surface->sceneObject());
    EXPECT_FALSE(Sample(middle, 1, hit));
}

TEST_F(NavMeshSurfaceTest, CopiesShareTheStoredDataAndMoveOnTheirOwn) {
    NavMeshSurface* original = AddChunk(Vector3::zero());
    // The copy's mesh covers z from about 50.5 to 59.5, well away from the original's.
    SceneObject* copy = Instantiate(&original->sceneObject(), Vector3(0, 0, 50), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<NavMeshSurface>()->activeData(), chunk.get());
    // Destroying the original must leave the shared data usable: the copy still answers at z = 55
    // while the old place is empty.
    Object::DestroyImmediate(&original->sceneObject());
    NavMeshHit hit;
    EXPECT_FALSE(Sample(Vector3(5, 0, 5), 1, hit));
    ASSERT_TRUE(Sample(Vector3(5, 0, 55), 1, hit));
    EXPECT_NEAR(hit.position.z, 55, 1e-3);
}

/// A surface keeps where its data lies from one query to the next: every change after a first query
/// must still be seen by the next one. Each case changes one thing after a query of the 10 × 10
/// chunk at the origin, then asks at a point only the changed mesh has.
TEST_F(NavMeshSurfaceTest, AQueryAfterAChangeSeesTheChange) {
    navmesh::BakeGeometry square, wide;
    AddGround(square, 0, 0, 10, 10, 0);
    AddGround(wide, 0, 0, 30, 10, 0);
    const std::vector<std::uint8_t> squareTile = Bake(square), wideTile = Bake(wide);
    NavMeshData other;
    ASSERT_TRUE(other.SetTile(wideTile));
    struct Case {
        const char* change;
        std::function<void(NavMeshSurface&)> apply;
        Vector3 probe;  ///< off the first mesh; on the changed one when `found`
        bool found;
    };
    const Case cases[] = {
        {"the surface's parent moves",
         [](NavMeshSurface& surface) {
             SceneObject* parent = SceneObject::Create("Parent");
             surface.transform().SetParent(&parent->transform());
             parent->transform().SetPosition(Vector3(0, 0, 40));
         },
         Vector3(5, 0, 45), true},
        {"the stored asset takes a wider tile", [&](NavMeshSurface&) { chunk->SetTile(wideTile); }, Vector3(25, 0, 5),
         true},
        {"the field names another asset", [&](NavMeshSurface& surface) { surface.navMeshData = &other; },
         Vector3(25, 0, 5), true},
        {"the stored asset is destroyed", [&](NavMeshSurface&) { chunk.reset(); }, Vector3(5, 0, 5), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        chunk = std::make_unique<NavMeshData>();
        ASSERT_TRUE(chunk->SetTile(squareTile));
        NavMeshSurface* surface = AddChunk(Vector3::zero());
        NavMeshHit hit;
        ASSERT_TRUE(Sample(Vector3(5, 0, 5), 1, hit));
        if (c.found) {
            EXPECT_FALSE(Sample(c.probe, 1, hit));
        }
        LogCapture log;  // a surface left without data bakes its own tree, which has no ground
        c.apply(*surface);
        EXPECT_EQ(Sample(c.probe, 1, hit), c.found);
        if (c.found) {
            EXPECT_NEAR(hit.position.z, c.probe.z, 1e-3);
        }
        Object::DestroyImmediate(&surface->transform().root().sceneObject());
    }
}

}  // namespace
