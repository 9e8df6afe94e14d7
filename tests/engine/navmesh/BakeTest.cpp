/*
 * Bakes small hand-made geometry into navigation tiles and checks which surfaces become ground.
 * Boxes, meshes and flat ground are appended to a BakeGeometry, the bake turns it into tile bytes,
 * and a NavMeshData loaded with them answers nearest-point queries. Tests about refusals call
 * BakeTile directly, because it returns an empty tile and puts the reason in a string.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "NavMeshTestSupport.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/internal/ColliderGeometry.h"

using namespace engine;
using namespace engine::navmeshtest;

namespace {

// A refused tile is recorded as a failure without stopping the test, so callers get a non-null
// object that may hold no mesh.
std::unique_ptr<NavMeshData> BakeData(const navmesh::BakeGeometry& geometry) {
    auto data = std::make_unique<NavMeshData>();
    EXPECT_TRUE(data->SetTile(Bake(geometry)));
    return data;
}

TEST(NavMeshBake, NotWalkableGeometryCarvesAHole) {
    navmesh::BakeGeometry geometry;
    AddGround(geometry, 0, 0, 20, 20, 0);
    // The box covers 8 to 12 on x and z and stands on the ground at y 0, so the query from (10, 0,
    // 10) starts in the middle of the hole.
    navmesh::AppendBox(Vector3(10, 0.5f, 10), Vector3(4, 1, 4), Matrix4x4::identity(), NavMeshSettings::kNotWalkable,
                       geometry);
    const auto data = BakeData(geometry);
    NavMeshDataHit hit;
    ASSERT_TRUE(data->FindNearest(Vector3(10, 0, 10), 5, NavMesh::AllAreas, hit));
    // The hole spans the box plus the agent radius: 2 + 0.5 from its centre on the nearest side.
    EXPECT_NEAR(hit.distance, 2.5f, 0.25f);
    ASSERT_TRUE(data->FindNearest(Vector3(3, 0, 3), 1, NavMesh::AllAreas, hit));
    EXPECT_LT(hit.distance, 0.2f);
}

TEST(NavMeshBake, AWalkableBoxTopIsGroundAndItsSidesAreNot) {
    navmesh::BakeGeometry geometry;
    // Centred at -0.5 with height 1, the box has its top at y 0 and its bottom at y -1.
    navmesh::AppendBox(Vector3(0, -0.5f, 0), Vector3(10, 1, 10), Matrix4x4::identity(), NavMeshSettings::kWalkable,
                       geometry);
    const auto data = BakeData(geometry);
    NavMeshDataHit hit;
    ASSERT_TRUE(data->FindNearest(Vector3(0, 1, 0), 2, NavMesh::AllAreas, hit));
    EXPECT_NEAR(hit.point.y, 0, 0.15f);
    // From y -3 a reach of 2.5 ends at y -0.5: it would find the bottom at -1 but cannot reach the
    // top at 0.
    EXPECT_FALSE(data->FindNearest(Vector3(0, -3, 0), 2.5f, NavMesh::AllAreas, hit));  // the bottom face is not ground
}

TEST(NavMeshBake, MirroredPlacementStillFacesUp) {
    navmesh::BakeGeometry geometry;
    // A scale of -1 on one axis reverses the winding of the triangles. Unless that is made up for,
    // the top face would point down and not count as ground.
    navmesh::AppendBox(Vector3::zero(), Vector3(10, 1, 10), Matrix4x4::Scale(Vector3(-1, 1, 1)),
                       NavMeshSettings::kWalkable, geometry);
    const auto data = BakeData(geometry);
    NavMeshDataHit hit;
    EXPECT_TRUE(data->FindNearest(Vector3(0, 1, 0), 1, NavMesh::AllAreas, hit));
}

TEST(NavMeshBake, SlopesSteeperThanTheAgentsAreNotWalkable) {
    const Vector3 ramp[] = {{0, 0, 0}, {0, 0, 10}, {10, 12, 10}, {10, 12, 0}};  // about 50 degrees
    const int triangles[] = {0, 1, 2, 0, 2, 3};
    navmesh::BakeGeometry geometry;
    navmesh::AppendMesh(ramp, triangles, Matrix4x4::identity(), NavMeshSettings::kWalkable, geometry);
    std::string problem;
    // Marking the mesh walkable is not enough: atan(12 / 10) is about 50.2 degrees, over the
    // default limit but under the 60 set below.
    EXPECT_TRUE(navmesh::BakeTile(geometry, NavMeshSettings(), problem).empty());
    EXPECT_EQ(problem, "no walkable ground for the agent in the geometry");

    NavMeshSettings steepAgent;
    steepAgent.agentSlope = 60;
    EXPECT_FALSE(navmesh::BakeTile(geometry, steepAgent, problem).empty());
}

TEST(NavMeshBake, MeshTrianglesNamingMissingVerticesAreSkipped) {
    const Vector3 vertices[] = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}};
    const int triangles[] = {0, 1, 2, 0, 7, 2, -1, 1, 2, 0, 1};  // one good triangle, two bad, a stray pair
    navmesh::BakeGeometry geometry;
    navmesh::AppendMesh(vertices, triangles, Matrix4x4::identity(), NavMeshSettings::kWalkable, geometry);
    // Counted before any bake, since a bad index must be dropped while appending, where it would
    // read outside the vertex array.
    EXPECT_EQ(geometry.triangleCount(), 1u);
}

TEST(NavMeshBake, GeometryOrSettingsItCannotBakeAreRefusedWithTheReason) {
    navmesh::BakeGeometry ground;
    AddGround(ground, 0, 0, 10, 10, 0);
    navmesh::BakeGeometry notANumber = ground;
    // Changes a copy, because the intact ground is needed for the voxel size case.
    notANumber.vertices[4] = std::numeric_limits<float>::quiet_NaN();
    navmesh::BakeGeometry vast;
    AddGround(vast, 0, 0, 5000, 5000, 0);
    NavMeshSettings zeroVoxels;
    zeroVoxels.voxelSize = 0;
    const struct {
        // The temporaries in the table live as long as the array because braces bind them directly
        // to these reference members. Giving the struct a constructor would leave the references
        // dangling.
        const navmesh::BakeGeometry& geometry;
        const NavMeshSettings& settings;
        const char* problem;
    } cases[] = {
        {navmesh::BakeGeometry(), NavMeshSettings(), "no geometry to bake"},
        {notANumber, NavMeshSettings(), "the geometry has a vertex that is not a finite number"},
        {vast, NavMeshSettings(), "the geometry spans 30000 x 30000 voxels"},
        {ground, zeroVoxels, "NavMeshSettings voxelSize: must be above 0"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_TRUE(navmesh::BakeTile(c.geometry, c.settings, problem).empty()) << c.problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
