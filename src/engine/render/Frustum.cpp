#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {
namespace {

/// The plane a·p + d >= 0 of clip-space coefficients (a, d), normalised; a degenerate one (a camera
/// with a zero-sized lens) lets everything through rather than hiding the world.
Plane ClipPlane(const Vector4& coefficients) {
    const float length = coefficients.ToVector3().magnitude();
    if (length <= 0.0f) return Plane(Vector3::up(), Mathf::Infinity);
    return Plane(coefficients.ToVector3(), coefficients.w / length);
}

}  // namespace

Frustum::Frustum(const Matrix4x4& worldToClip) {
    // A point is inside when -w <= x, y, z <= w in clip space; each inequality is one plane built
    // from the fourth row plus or minus another row.
    const Vector4 rowW = worldToClip.GetRow(3);
    for (int axis = 0; axis < 3; ++axis) {
        const Vector4 row = worldToClip.GetRow(axis);
        planes_[static_cast<std::size_t>(axis * 2)] = ClipPlane(rowW + row);
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = ClipPlane(rowW - row);
    }
}

bool Frustum::Intersects(const Bounds& box) const {
    // Called for every renderer and camera each frame: plain float arithmetic, inlined here.
    const Vector3& c = box.center;
    const Vector3& e = box.extents;
    for (const Plane& plane : planes_) {
        const Vector3& n = plane.normal;
        // The box corner farthest along the plane's normal decides.
        const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
        if (n.x * c.x + n.y * c.y + n.z * c.z + plane.distance + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
