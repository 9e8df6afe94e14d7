#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/navmesh/NavMeshData.h"
#include "engine/navmesh/NavMeshHit.h"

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

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<NavMeshData> baked_;
    bool bakeTried_ = false;
};

}  // namespace engine
