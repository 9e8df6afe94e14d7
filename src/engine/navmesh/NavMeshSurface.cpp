/*
 * Turns an object tree into navigation data and answers nearest-point queries against it. A query
 * asks activeData for the mesh, which may trigger a bake, then works in the surface's frame and
 * converts the result back to world space. Enabling and disabling keep the shared SurfaceRegistry
 * in step.
 */
#include "engine/navmesh/NavMeshSurface.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/navmesh/NavMeshSettings.h"
#include "engine/navmesh/internal/Bake.h"
#include "engine/navmesh/internal/GeometryCollector.h"
#include "engine/navmesh/internal/SurfaceRegistry.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
    // Set before the work starts, so a failed bake counts as tried and activeData does not repeat
    // it on every query.
    bakeTried_ = true;
    navMeshData.Reset();
    baked_.reset();
    const NavMeshSettings& settings = NavMeshSettings::Current();
    std::string problem;
    const navmesh::BakeGeometry geometry = navmesh::CollectGeometry(*this, settings, problem);
    std::vector<std::uint8_t> tile;
    // Each stage runs only while problem is still empty, so the first failure is the one that gets
    // logged.
    if (problem.empty()) tile = navmesh::BakeTile(geometry, settings, problem);
    if (problem.empty()) {
        auto data = std::make_unique<NavMeshData>();
        data->SetName(sceneObject().name());
        if (data->SetTile(std::move(tile))) baked_ = std::move(data);
        else problem = data->Problems().front();
    }
    if (!problem.empty())
        Log::Error(Log::Format("NavMeshSurface on \"{0}\": nothing baked: {1}", sceneObject().name(), problem));
    return baked_ != nullptr;
}

void NavMeshSurface::SetNavMeshData(NavMeshData* data) {
    navMeshData = data;
    baked_.reset();
    bakeTried_ = false;
}

const NavMeshData* NavMeshSurface::activeData() {
    // Stored data that is empty counts as absent and falls through to baking.
    if (const NavMeshData* stored = navMeshData.Get(); stored && !stored->empty()) return stored;
    if (!bakeTried_) BuildNavMesh();
    return baked_.get();
}

bool NavMeshSurface::SamplePosition(const Vector3& worldPoint, NavMeshHit& hit, float maxDistance, int areaMask) {
    const NavMeshData* data = activeData();
    if (!data) return false;
    const Transform& frame = transform();
    const Quaternion rotation = frame.rotation();
    const Vector3 origin = frame.position();
    // Only position and rotation are undone, because scale is already in the polygons.
    const Vector3 localPoint = Quaternion::Inverse(rotation) * (worldPoint - origin);
    // Cheap rejection by bounding box before the polygon search; comparing squares avoids a root,
    // so a reach of 2 tests against 4.
    if (data->localBounds().SqrDistance(localPoint) > maxDistance * maxDistance) return false;
    NavMeshDataHit found;
    if (!data->FindNearest(localPoint, maxDistance, areaMask, found)) return false;
    hit.position = origin + rotation * found.point;
    hit.distance = found.distance;
    // Area index 3 becomes mask 8, one bit per area.
    hit.mask = int(1u << found.area);
    hit.hit = true;
    return true;
}

void NavMeshSurface::OnEnable() { navmesh::SurfaceRegistry::Add(this); }
void NavMeshSurface::OnDisable() { navmesh::SurfaceRegistry::Remove(this); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshSurface) {
    type.Base<engine::Behaviour>();
    type.Field("navMeshData", &engine::NavMeshSurface::navMeshData);
    type.Field("defaultArea", &engine::NavMeshSurface::defaultArea);
}
