#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class NavMeshSettings;
}

namespace engine::navmesh {

/// Triangles to bake, in the surface's local space, each with the area index it is marked with.
struct BakeGeometry {
    std::vector<float> vertices;       ///< x, y, z per vertex
    std::vector<int> triangles;        ///< three vertex indices per triangle
    std::vector<std::uint8_t> areas;   ///< one area index per triangle

    /// Appends a triangle of area `area` from three corners.
    void AddTriangle(const float* a, const float* b, const float* c, std::uint8_t area);
    std::size_t triangleCount() const { return areas.size(); }
};

/// Voxelises `geometry` for the agent of `settings` and packs the walkable polygons into one Detour
/// tile. Empty, with the reason in `problem`, when nothing walkable came out.
std::vector<std::uint8_t> BakeTile(const BakeGeometry& geometry, const NavMeshSettings& settings, std::string& problem);

}  // namespace engine::navmesh
