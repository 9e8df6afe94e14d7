#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An infinite plane: the points p with Dot(normal, p) + distance == 0, normal of unit length.
/// Points on the normal's side are in front (positive distance).
struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    /// The plane with this normal (normalized here) at `distance` from the origin along -normal.
    Plane(Vector3 inNormal, float inDistance) : normal(inNormal.normalized()), distance(inDistance) {}
    /// The plane with this normal (normalized here) through the given point.
    Plane(Vector3 inNormal, Vector3 inPoint) : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}
    /// The plane through three points; it faces the side from which a, b, c run clockwise.
    static Plane FromPoints(Vector3 a, Vector3 b, Vector3 c) { return {Vector3::Cross(b - a, c - a), a}; }

    /// Signed distance of the point from the plane, positive on the normal's side.
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    /// True when the point is strictly on the normal's side.
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
    /// The same plane facing the other way.
    constexpr Plane flipped() const { return Plane::Raw(-normal, -distance); }

    /// Distance along the ray to the plane in `enter`. True when the ray meets the plane ahead of
    /// its origin; a ray parallel to the plane gives false with enter 0, one pointing away gives
    /// false with the (negative) distance behind its origin.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Vector3::Dot(ray.direction, normal);
        const float fromOrigin = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(along, 0.0f)) {
            enter = 0.0f;
            return false;
        }
        enter = fromOrigin / along;
        return enter > 0.0f;
    }

  private:
    static constexpr Plane Raw(Vector3 unitNormal, float distance) {
        Plane plane;
        plane.normal = unitNormal;
        plane.distance = distance;
        return plane;
    }
};

}  // namespace engine
