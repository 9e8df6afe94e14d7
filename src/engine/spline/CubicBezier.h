#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One cubic Bézier segment: the curve from `p0` to `p3` pulled towards `p1` and `p2`, evaluated by
/// its own parameter `u` in [0, 1].
struct CubicBezier {
    Vector3 p0, p1, p2, p3;

    /// Defined here, with its two derivatives, so the nearest-point search and the track queries
    /// that evaluate them many times a frame have them inlined.
    Vector3 Position(float u) const {
        const float v = 1.0f - u;
        return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
    }
    /// First derivative with respect to `u`.
    Vector3 Velocity(float u) const {
        const float v = 1.0f - u;
        return (p1 - p0) * (3.0f * v * v) + (p2 - p1) * (6.0f * v * u) + (p3 - p2) * (3.0f * u * u);
    }
    /// Second derivative with respect to `u`.
    Vector3 Acceleration(float u) const {
        return (p2 - p1 * 2.0f + p0) * (6.0f * (1.0f - u)) + (p3 - p2 * 2.0f + p1) * (6.0f * u);
    }
    /// Unit direction of travel at `u`. Where the velocity vanishes (a handle of zero length) the
    /// direction is the limit the curve approaches there; a segment shrunk to a point answers zero.
    Vector3 Direction(float u) const;
    /// A box holding the whole segment: the box of its four points (the curve stays in their hull).
    Bounds HullBounds() const;
};

}  // namespace engine
