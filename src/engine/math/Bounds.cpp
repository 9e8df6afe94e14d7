/*
 * Finds where a ray enters a box by narrowing one parameter interval axis by axis, and writes
 * `distance` only on a hit.
 */
#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter range with the span between each pair of faces.
    const Vector3 lo = min(), hi = max();
    float enter = -Mathf::Infinity, exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis], direction = ray.direction[axis];
        // A ray parallel to these faces never crosses them, so only its origin decides, and the
        // division below is avoided.
        if (Mathf::Abs(direction) < 1e-8f) {
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float near = (lo[axis] - origin) / direction, far = (hi[axis] - origin) / direction;
        if (near > far) std::swap(near, far);
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
        if (enter > exit) return false;
    }
    if (exit < 0.0f) return false;
    // An origin inside gives a negative enter, such as -1 with exit 3, reported as 0.
    distance = Mathf::Max(enter, 0.0f);
    return true;
}

}  // namespace engine
