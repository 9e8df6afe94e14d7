#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshHit.h"
#include "engine/navmesh/internal/SurfaceRegistry.h"

namespace engine {

/// One piece of the navigation mesh: the walkable geometry of its object tree (box and mesh
/// colliders, marked by `NavMeshModifier`s), baked into Detour polygons in the surface's own frame
/// (position and rotation; scale is baked into the polygons). The polygons follow the object, so a
/// chunk copied from a template brings its ground with it. Stored data (`navMeshData`) is used as it
/// stands; without it the tree is baked the first time the mesh is needed, or by `BuildNavMesh`.
class NavMeshSurface final : public Behaviour {
public:
    /// Designer: baked data stored with the template; used instead of baking.
    Ref<NavMeshData> navMeshData;
    /// Area of geometry that no modifier marks.
    std::string defaultArea = "Walkable";

    /// Bakes the object tree as it stands now and uses the result (stored data is dropped from this
    /// surface). False, with an error naming the object, when nothing walkable came out.
    bool BuildNavMesh();
    /// Uses `data` from now on (nullptr: bake again when next needed).
    void SetNavMeshData(NavMeshData* data);
    /// The data in use: the stored data, else the baked one (baking now if never tried); nullptr
    /// when there is none.
    const NavMeshData* activeData();

    /// Nearest point of this surface on an allowed area within `maxDistance` of the world point.
    bool SamplePosition(const Vector3& worldPoint, NavMeshHit& hit, float maxDistance, int areaMask);
    /// False when no point of this surface can lie within `sqrt(sqrMaxDistance)` of the world point:
    /// one box test, so a query over many surfaces passes the far ones by cheaply.
    bool MayReach(const Vector3& worldPoint, float sqrMaxDistance) {
        const Placement& placed = Placed();
        return placed.data && placed.worldBounds.SqrDistance(worldPoint) <= sqrMaxDistance;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Where the data in use lies in the world. Kept from one query to the next until the transform
    /// moves (`moved_`), another asset is named, or any navigation data changes, so a query over
    /// many surfaces reads one box for each surface it cannot reach.
    struct Placement {
        const NavMeshData* data = nullptr;
        Handle dataHandle;             ///< `navMeshData` when the placement was made
        std::uint64_t dataVersion = 0;  ///< the registry's data version then
        Vector3 origin;
        Quaternion rotation;
        bool turned = false;  ///< `rotation` is not the identity: points must be turned in and out
        Bounds worldBounds;  ///< holds every polygon of `data`, in the world
    };
    /// The placement brought up to date; its `data` is nullptr when the surface has none.
    const Placement& Placed() {
        if (moved_ || placement_.dataHandle != navMeshData.handle() ||
            placement_.dataVersion != navmesh::SurfaceRegistry::DataVersion())
            Place();
        return placement_;
    }
    void Place();

    std::unique_ptr<NavMeshData> baked_;
    bool bakeTried_ = false;
    Placement placement_;
    std::uint8_t moved_ = 1;
};

}  // namespace engine
