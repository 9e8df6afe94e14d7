#include "engine/render/Frustum.h"

#include <algorithm>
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

/// How far along the plane's normal the box's farthest corner reaches from its centre.
float Reach(const Plane& plane, const Bounds& box) {
    const Vector3& n = plane.normal;
    const Vector3& e = box.extents;
    return std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
}

/// Signed distance of the box's centre from `plane`.
float CentreDistance(const Plane& plane, const Bounds& box) {
    const Vector3& n = plane.normal;
    const Vector3& c = box.center;
    return n.x * c.x + n.y * c.y + n.z * c.z + plane.distance;
}

/// Whether the box lies wholly behind `plane`: the corner farthest along the normal decides.
bool Outside(const Plane& plane, const Bounds& box) { return CentreDistance(plane, box) + Reach(plane, box) < 0.0f; }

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

float Frustum::Clearance(const Bounds& box, std::uint8_t& firstPlane) const {
    const std::size_t first = firstPlane < planes_.size() ? firstPlane : 0;
    if (const float reach = CentreDistance(planes_[first], box) + Reach(planes_[first], box); reach < 0.0f) return reach;
    // A plane or box of NaNs leaves nothing out, as for `Intersects`.
    float least = Mathf::Infinity;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        const float reach = CentreDistance(planes_[i], box) + Reach(planes_[i], box);
        if (reach < 0.0f) {
            firstPlane = static_cast<std::uint8_t>(i);
            return reach;
        }
        least = std::min(least, reach);
    }
    return least;
}

Frustum::Side Frustum::Classify(const Bounds& box, std::uint8_t& firstPlane) const {
    float margin = 0.0f;
    return Classify(box, firstPlane, margin);
}

Frustum::Side Frustum::Classify(const Bounds& box, std::uint8_t& firstPlane, float& margin) const {
    // One walk of the planes: each plane's distance and reach are computed once, and serve both the
    // "outside" and the "inside" question.
    const std::size_t first = firstPlane < planes_.size() ? firstPlane : 0;
    if (const float behind = -(CentreDistance(planes_[first], box) + Reach(planes_[first], box)); behind > 0.0f) {
        margin = behind;
        return Side::Outside;
    }
    float nearest = Mathf::Infinity;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        const float distance = CentreDistance(planes_[i], box), reach = Reach(planes_[i], box);
        if (distance + reach < 0.0f) {
            firstPlane = static_cast<std::uint8_t>(i);
            margin = -(distance + reach);
            return Side::Outside;
        }
        nearest = std::min(nearest, distance - reach);
    }
    margin = std::max(nearest, 0.0f);
    return nearest < 0.0f ? Side::Across : Side::Inside;
}

Frustum::Side Frustum::Classify(const Vector3& centre, float radius, std::uint8_t& firstPlane) const {
    const auto distance = [&](const Plane& plane) {
        return plane.normal.x * centre.x + plane.normal.y * centre.y + plane.normal.z * centre.z + plane.distance;
    };
    const std::size_t first = firstPlane < planes_.size() ? firstPlane : 0;
    if (distance(planes_[first]) < -radius) return Side::Outside;
    bool across = false;
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        const float d = distance(planes_[i]);
        if (d < -radius) {
            firstPlane = static_cast<std::uint8_t>(i);
            return Side::Outside;
        }
        across = across || d < radius;
    }
    return across ? Side::Across : Side::Inside;
}

}  // namespace engine
