#pragma once
#include <string>

#include "engine/navmesh/internal/Bake.h"

namespace engine {
class NavMeshSurface;
class NavMeshSettings;
}  // namespace engine

namespace engine::navmesh {

/// The triangles of every box and mesh collider on active objects of the surface's tree, in the
/// surface's frame, each marked with the area of the nearest `NavMeshModifier` above it (the
/// surface's `defaultArea` otherwise). An unknown area name is reported in `problem`, naming the
/// object, and nothing is collected.
BakeGeometry CollectGeometry(const NavMeshSurface& surface, const NavMeshSettings& settings, std::string& problem);

}  // namespace engine::navmesh
