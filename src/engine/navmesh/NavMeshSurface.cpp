/*
 * Bakes the colliders under an object into navigation polygons and answers nearest-point queries
 * against them in world space. A query goes through a cached placement, which Place renews once
 * the transform has moved, another asset is named or the shared data version has changed. Place
 * asks activeData for the polygons, and that may bake on first use. The polygons stay in the
 * surface's own frame, so moving the object costs a new placement but no new bake.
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
    // Raising the version makes cached placements stale. This surface's own placement holds a raw
    // pointer that would dangle once `baked_` is reset.
    navmesh::SurfaceRegistry::DataChanged();
    // Set whatever the outcome, so activeData does not repeat a failed bake each time the
    // placement is renewed.
    bakeTried_ = true;
    navMeshData.Reset();
    baked_.reset();
    const NavMeshSettings& settings = NavMeshSettings::Current();
    std::string problem;
    const navmesh::BakeGeometry geometry = navmesh::CollectGeometry(*this, settings, problem);
    std::vector<std::uint8_t> tile;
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
    navmesh::SurfaceRegistry::DataChanged();
    navMeshData = data;
    baked_.reset();
    bakeTried_ = false;
}

const NavMeshData* NavMeshSurface::activeData() {
    // A stored asset without content counts as none and falls through to the baked data.
    if (const NavMeshData* stored = navMeshData.Get(); stored && !stored->empty()) return stored;
    if (!bakeTried_) BuildNavMesh();
    return baked_.get();
}

void NavMeshSurface::Place() {
    moved_ = 0;
    placement_.dataHandle = navMeshData.handle();
    placement_.data = activeData();  // may bake, which changes the data version: read it after
    placement_.dataVersion = navmesh::SurfaceRegistry::DataVersion();
    const Transform& frame = transform();
    placement_.origin = frame.position();
    placement_.rotation = frame.rotation();
    placement_.turned = placement_.rotation != Quaternion::identity();
    if (placement_.data) {
        const Bounds local = placement_.data->localBounds();
        // Starts as a point at the turned centre and grows over the eight turned corners, giving
        // an axis-aligned box around the rotated one. Half extents (1, 1, 1) turned 45 degrees
        // about Y become about (1.41, 1, 1.41).
        Bounds world(placement_.origin + placement_.rotation * local.center, Vector3::zero());
        // The three bits of `corner` pick the signs: 5 is binary 101, so +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 e = local.extents;
            const Vector3 offset((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
            world.Encapsulate(placement_.origin + placement_.rotation * (local.center + offset));
        }
        placement_.worldBounds = world;
    }
}

// Rejects by the world box first, then searches in the surface's frame. `hit` is written only on
// success.
bool NavMeshSurface::SamplePosition(const Vector3& worldPoint, NavMeshHit& hit, float maxDistance, int areaMask) {
    const Placement& placed = Placed();
    if (!placed.data || placed.worldBounds.SqrDistance(worldPoint) > maxDistance * maxDistance) return false;
    const Vector3 offset = worldPoint - placed.origin;
    const Vector3 localPoint = placed.turned ? Quaternion::Inverse(placed.rotation) * offset : offset;
    NavMeshDataHit found;
    if (!placed.data->FindNearest(localPoint, maxDistance, areaMask, found)) return false;
    hit.position = placed.origin + (placed.turned ? placed.rotation * found.point : found.point);
    // Turning and shifting keep lengths, so the local distance holds in the world too.
    hit.distance = found.distance;
    // The area index becomes a single mask bit: area 2 gives 4.
    hit.mask = int(1u << found.area);
    hit.hit = true;
    return true;
}

void NavMeshSurface::OnEnable() {
    // The transform keeps the address of `moved_`, so OnDisable must withdraw the same pointer.
    transform().AddMoveFlag(&moved_);
    navmesh::SurfaceRegistry::Add(this);
}

void NavMeshSurface::OnDisable() {
    transform().RemoveMoveFlag(&moved_);
    navmesh::SurfaceRegistry::Remove(this);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::NavMeshSurface) {
    type.Base<engine::Behaviour>();
    type.Field("navMeshData", &engine::NavMeshSurface::navMeshData);
    type.Field("defaultArea", &engine::NavMeshSurface::defaultArea);
}
