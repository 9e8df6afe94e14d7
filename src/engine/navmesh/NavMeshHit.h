#pragma once
#include <limits>

#include "engine/math/Vector3.h"

namespace engine {

/// What `NavMesh::SamplePosition` found: the point on the mesh, how far it is from the point asked
/// about, and the area bit it lies on. When nothing was found `hit` is false and `position` is
/// infinite, so a forgotten check shows at once.
struct NavMeshHit {
    Vector3 position = Vector3(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::infinity());
    float distance = std::numeric_limits<float>::infinity();
    /// 1 shifted left by the area index of the polygon found (0 when nothing was found).
    int mask = 0;
    bool hit = false;
};

}  // namespace engine
