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

namespace {

/// Whether the box lies wholly behind `plane`.
bool Outside(const Plane& plane, const Bounds& box) {
    const Vector3& n = plane.normal;
    const Vector3& c = box.center;
    const Vector3& e = box.extents;
    // The box corner farthest along the plane's normal decides.
    const float reach = std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
    return n.x * c.x + n.y * c.y + n.z * c.z + plane.distance + reach < 0.0f;
}

}  // namespace

bool Frustum::Intersects(const Bounds& box) const {
    std::uint8_t first = 0;
    return Intersects(box, first);
}

bool Frustum::Intersects(const Bounds& box, std::uint8_t& firstPlane) const {
    // Called for every renderer and camera each frame: plain float arithmetic, inlined here.
    const std::size_t first = firstPlane < planes_.size() ? firstPlane : 0;
    if (Outside(planes_[first], box)) return false;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        if (i == first || !Outside(planes_[i], box)) continue;
        firstPlane = static_cast<std::uint8_t>(i);
        return false;
    }
    return true;
}

}  // namespace engine
