#include "engine/spline/CubicBezier.h"

namespace engine {

Vector3 CubicBezier::Direction(float u) const {
    const Vector3 velocity = Velocity(u).normalized();
    if (velocity != Vector3::zero()) return velocity;
    // The velocity only vanishes at an end whose handle has zero length. Near the start it grows
    // along the acceleration, near the end it shrinks along it, so the travel direction is the
    // acceleration there, reversed at the end.
    const Vector3 bend = Acceleration(u).normalized() * (u < 0.5f ? 1.0f : -1.0f);
    if (bend != Vector3::zero()) return bend;
    return (p3 - p0).normalized();
}

Bounds CubicBezier::HullBounds() const {
    Bounds box;
    box.SetMinMax(Vector3::Min(Vector3::Min(p0, p1), Vector3::Min(p2, p3)),
                  Vector3::Max(Vector3::Max(p0, p1), Vector3::Max(p2, p3)));
    return box;
}

}  // namespace engine
