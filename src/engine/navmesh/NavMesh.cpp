#include "engine/navmesh/NavMesh.h"

#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/NavMeshSurface.h"
#include "engine/navmesh/internal/SurfaceRegistry.h"

namespace engine {

int NavMesh::GetAreaFromName(std::string_view areaName) { return NavMeshSettings::Current().AreaIndex(areaName); }

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit();
    float reach = maxDistance;
    for (NavMeshSurface* surface : navmesh::SurfaceRegistry::Live()) {
        if (!surface->MayReach(sourcePosition, reach * reach)) continue;
        NavMeshHit found;
        if (!surface->SamplePosition(sourcePosition, found, reach, areaMask)) continue;
        if (hit.hit && found.distance >= hit.distance) continue;  // a tie stays with the earlier surface
        hit = found;
        reach = found.distance;  // later surfaces only count when they are nearer
    }
    return hit.hit;
}

void NavMesh::BakePending() {
    // Baking calls no game code, so the live list stays as it is while it is walked.
    for (NavMeshSurface* surface : navmesh::SurfaceRegistry::Live()) surface->activeData();
}

}  // namespace engine
