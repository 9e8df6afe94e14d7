#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box held as centre and extents (half the size): renderer and collider bounds,
/// frustum and overlap tests.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// The box of the given full size around center.
    constexpr Bounds(Vector3 inCenter, Vector3 size) : center(inCenter), extents(size * 0.5f) {}

    constexpr bool operator==(const Bounds&) const = default;

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    /// Makes this the box spanning min to max.
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// True when the point is inside or on the surface.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    /// True when the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    /// Grows the box to include the point.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    /// Grows the box to include the other box.
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }
    /// Grows the size by amount on every axis (so each face moves out by amount / 2).
    constexpr void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
    /// The point of the box nearest to `point` (the point itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 point) const { return Vector3::Min(Vector3::Max(point, min()), max()); }
    /// Squared distance from the point to the box, 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }
    /// True when the ray hits the box (a ray starting inside hits at distance 0); the distance
    /// along the ray to the entry point goes to `distance`.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace engine
