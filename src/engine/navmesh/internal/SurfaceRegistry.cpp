/*
 * Keeps one process-wide list of surface pointers, which it does not own, so a surface must be
 * removed before it is destroyed.
 */
#include "engine/navmesh/internal/SurfaceRegistry.h"

#include <algorithm>

namespace engine::navmesh {

namespace {
std::vector<NavMeshSurface*>& Surfaces() {
    // Constructed on first use, so callers do not depend on static initialisation order.
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}
}  // namespace

void SurfaceRegistry::Add(NavMeshSurface* surface) {
    auto& surfaces = Surfaces();
    // Adding a surface twice keeps one entry.
    if (std::find(surfaces.begin(), surfaces.end(), surface) == surfaces.end()) surfaces.push_back(surface);
}

void SurfaceRegistry::Remove(NavMeshSurface* surface) {
    auto& surfaces = Surfaces();
    surfaces.erase(std::remove(surfaces.begin(), surfaces.end(), surface), surfaces.end());
}

const std::vector<NavMeshSurface*>& SurfaceRegistry::Live() { return Surfaces(); }

}  // namespace engine::navmesh
