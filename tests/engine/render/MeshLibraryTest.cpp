#include <gtest/gtest.h>

#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

// Every procedural mesh: inside the bounds the renderer reports for it (so culling never clips what
// is drawn), unit normals, and triangles wound towards the side their normals face (so back-face
// culling keeps the outside).
TEST(MeshLibrary, EveryMeshFitsItsBoundsWithUnitNormalsAndOutwardWinding) {
    for (int index = 0; index < MeshRenderer::kMeshCount; ++index) {
        const std::string name(MeshRenderer::MeshName(index));
        SCOPED_TRACE(name);
        const MeshData& mesh = MeshLibrary::Get(index);
        const Bounds bounds = *MeshRenderer::MeshBounds(name);
        ASSERT_GT(mesh.indices.size(), 0u);
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        Vector3 low = mesh.vertices.front().position, high = low;
        for (const MeshVertex& vertex : mesh.vertices) {
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_LE(std::abs(vertex.position[axis] - bounds.center[axis]), bounds.extents[axis] + 1e-5f);
                low[axis] = std::min(low[axis], vertex.position[axis]);
                high[axis] = std::max(high[axis], vertex.position[axis]);
            }
            EXPECT_NEAR(vertex.normal.magnitude(), 1.0f, 1e-4f);
        }
        // The mesh fills its bounds rather than sitting small inside them.
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(high[axis] - low[axis], bounds.size()[axis], 0.02f);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
            const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
            const MeshVertex& c = mesh.vertices.at(mesh.indices[i + 2]);
            const Vector3 face = Vector3::Cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(face.magnitude(), 0.0f) << "degenerate triangle " << i / 3;
            EXPECT_GT(Vector3::Dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces in";
        }
    }
}

TEST(MeshLibrary, RoundMeshesAreSmoothAndTheBoxIsFlat) {
    const auto distinctNormals = [](const MeshData& mesh) {
        std::vector<Vector3> seen;
        for (const MeshVertex& v : mesh.vertices)
            if (std::none_of(seen.begin(), seen.end(), [&](Vector3 n) { return (n - v.normal).magnitude() < 1e-4f; }))
                seen.push_back(v.normal);
        return seen.size();
    };
    EXPECT_EQ(distinctNormals(MeshLibrary::Get(0)), 6u) << "Cube";
    EXPECT_GT(distinctNormals(MeshLibrary::Get(1)), 100u) << "Sphere";
    // A sphere's normal is its position, doubled.
    for (const MeshVertex& v : MeshLibrary::Get(1).vertices) EXPECT_NEAR((v.normal * 0.5f - v.position).magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
