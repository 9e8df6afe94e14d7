#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/internal/Bake.h"

namespace engine::navmeshtest {

/// A flat rectangle of ground from `min` to `max` (x and z) at height `y`, as two triangles.
inline void AddGround(navmesh::BakeGeometry& geometry, float minX, float minZ, float maxX, float maxZ, float y,
                      std::uint8_t area = NavMeshSettings::kWalkable) {
    const float a[3] = {minX, y, minZ}, b[3] = {minX, y, maxZ}, c[3] = {maxX, y, maxZ}, d[3] = {maxX, y, minZ};
    geometry.AddTriangle(a, b, c, area);
    geometry.AddTriangle(a, c, d, area);
}

/// The tile baked from `geometry` with `settings` (default settings when none are given).
inline std::vector<std::uint8_t> Bake(const navmesh::BakeGeometry& geometry,
                                      const NavMeshSettings& settings = NavMeshSettings()) {
    std::string problem;
    return navmesh::BakeTile(geometry, settings, problem);
}

}  // namespace engine::navmeshtest
