#pragma once
#include <vector>

namespace engine {
class NavMeshSurface;
}

namespace engine::navmesh {

/// The surfaces that make up the navigation mesh now: enabled and active in the hierarchy.
class SurfaceRegistry {
public:
    static void Add(NavMeshSurface* surface);
    static void Remove(NavMeshSurface* surface);
    static const std::vector<NavMeshSurface*>& Live();
};

}  // namespace engine::navmesh
