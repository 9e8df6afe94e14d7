/*
 * Checks that instantiated chunk templates bring their stored navigation data into the world where
 * they stand, and that missing pieces are logged. SetUp bakes a flat square, stores it as an asset
 * next to a template that names it, and then starts Content on that folder. The tests load and
 * instantiate templates and probe points with OnGround. A template file has to be on disk before
 * the Load that names it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "brisk/helpers/NavMeshTemplateHelper.h"
#include "engine/content/Content.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/loop/Simulation.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/internal/Bake.h"

using namespace engine;

namespace {

/// A content folder holding a 10 × 10 ground chunk template whose helper hands its surface the
/// navigation data stored next to it (the template itself has no geometry to bake).
class NavMeshTemplateHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal below clears anything left under a reused id.
        root_ = std::filesystem::temp_directory_path() / ("convoy-navmesh-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "resources/chunks");
        std::filesystem::create_directories(root_ / "templates/chunks");

        navmesh::BakeGeometry ground;
        // Corners of the square. Both triangles share the diagonal from a to c and wind the same
        // way, so their normals point up: (b - a) x (c - a) = (0, 100, 0).
        const float a[3] = {0, 0, 0}, b[3] = {0, 0, 10}, c[3] = {10, 0, 10}, d[3] = {10, 0, 0};
        ground.AddTriangle(a, b, c, NavMeshSettings::kWalkable);
        ground.AddTriangle(a, c, d, NavMeshSettings::kWalkable);
        std::string problem;
        NavMeshData baked;
        ASSERT_TRUE(baked.SetTile(navmesh::BakeTile(ground, NavMeshSettings(), problem))) << problem;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Content starts.
        std::ofstream(root_ / "resources/chunks/Ground.asset.json")
            << R"({"type": "engine::NavMeshData", "data": ")" << baked.data() << R"("})";
        Write("chunks/Ground", R"("navMeshData": {"asset": "chunks/Ground"})");
        Content::Initialise(root_);
    }
    void TearDown() override {
        // Content is shut down before its folder is deleted. The simulation is a member, so it
        // outlives this step and goes with the fixture.
        Content::Shutdown();
        std::filesystem::remove_all(root_);
    }

    /// Writes a chunk template whose helper has the given fields besides its surface reference.
    void Write(const std::string& path, const std::string& helperFields) const {
        std::ofstream(root_ / "templates" / (path + ".template.json")) << R"({"id": "chunk", "components": [
            {"type": "engine::NavMeshSurface"},
            {"type": "BriskKit::Helpers::NavMeshTemplateHelper",
             "navMeshSurface": {"ref": "chunk", "component": "engine::NavMeshSurface"})"
             << (helperFields.empty() ? "" : ", " + helperFields) << "}]}";
    }

    // The search distance of 0.5 also accepts points slightly off the ground, so the tests probe 5
    // units inside a square or well away from it.
    static bool OnGround(const Vector3& point) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(point, hit, 0.5f, NavMesh::AllAreas);
    }

    Simulation sim;
    std::filesystem::path root_;
};

TEST_F(NavMeshTemplateHelperTest, EveryCopyBringsTheStoredGroundWhereItIs) {
    LogCapture log;
    const TemplateRef chunk = Templates::Load("chunks/Ground");
    ASSERT_TRUE(chunk);
    Instantiate(chunk, Vector3(0, 0, 0), Quaternion::identity());
    // This copy covers z from 10 to 20, so z = 15 is ground only because of it.
    SceneObject* second = Instantiate(chunk, Vector3(0, 0, 10), Quaternion::identity());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(OnGround(Vector3(5, 0, 5)));
    EXPECT_TRUE(OnGround(Vector3(5, 0, 15)));
    EXPECT_FALSE(OnGround(Vector3(5, 0, 25)));
    // The copy now covers z from 20 to 30. The point at z = 25 gains ground and z = 15 loses it,
    // so the data has to follow the transform and leave nothing at the old place.
    second->transform().SetPosition(Vector3(0, 0, 20));
    EXPECT_TRUE(OnGround(Vector3(5, 0, 25)));
    EXPECT_FALSE(OnGround(Vector3(5, 0, 15)));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);  // nothing tried to bake the empty tree
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(NavMeshTemplateHelperTest, MissingPiecesAreReportedByObject) {
    Write("chunks/NoData", "");
    // Written directly because Write always adds a surface and a reference to it.
    std::ofstream(root_ / "templates/chunks/NoSurface.template.json")
        << R"({"id": "chunk", "components": [{"type": "BriskKit::Helpers::NavMeshTemplateHelper"}]})";
    LogCapture log;
    Instantiate(Templates::Load("chunks/NoData"), Vector3::zero(), Quaternion::identity());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "NavMeshTemplateHelper on \"chunk(Clone)\": no stored navMeshData, the surface bakes its own"),
              1u);
    Instantiate(Templates::Load("chunks/NoSurface"), Vector3::zero(), Quaternion::identity());
    EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshTemplateHelper on \"chunk(Clone)\": navMeshSurface is not set"), 1u);
    // The data-less surface bakes its (empty) tree when first asked, and says why nothing came out.
    EXPECT_FALSE(OnGround(Vector3::zero()));
    // Counted after the OnGround call, since that query is what sets off the bake.
    EXPECT_EQ(log.Count(LogLevel::Error, "NavMeshSurface on \"chunk(Clone)\": nothing baked: no geometry to bake"), 1u);
}

}  // namespace
