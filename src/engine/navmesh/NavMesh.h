#pragma once
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/navmesh/NavMeshHit.h"

namespace engine {

/// The navigation mesh of the running game: the union of every live, enabled `NavMeshSurface`, each
/// placed where its object is now.
class NavMesh {
public:
    /// Area mask that allows every area.
    static constexpr int AllAreas = -1;

    /// The index of the area called `areaName` in the navigation settings, or −1 when there is none.
    static int GetAreaFromName(std::string_view areaName);

    /// The point of an area allowed by `areaMask` (bit i allows area i) nearest to `sourcePosition`,
    /// at most `maxDistance` away, over every live surface; false, with `hit.hit` false, when there
    /// is none. Does not allocate once the surfaces are baked.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);

    /// Makes every live surface ready now: those without stored data that were never baked bake
    /// their object tree as it stands. A loading screen calls it so the first query of play does
    /// not pay for the bakes (surfaces otherwise bake on first use).
    static void BakePending();
};

}  // namespace engine
