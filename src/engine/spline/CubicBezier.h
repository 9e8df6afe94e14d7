#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One cubic Bézier segment: the curve from `p0` to `p3` pulled towards `p1` and `p2`, evaluated by
/// its own parameter `u` in [0, 1].
struct CubicBezier {
    Vector3 p0, p1, p2, p3;

    Vector3 Position(float u) const;
    /// First derivative with respect to `u`.
    Vector3 Velocity(float u) const;
    /// Second derivative with respect to `u`.
    Vector3 Acceleration(float u) const;
    /// Unit direction of travel at `u`. Where the velocity vanishes (a handle of zero length) the
    /// direction is the limit the curve approaches there; a segment shrunk to a point answers zero.
    Vector3 Direction(float u) const;
    /// A box holding the whole segment: the box of its four points (the curve stays in their hull).
    Bounds HullBounds() const;
};

}  // namespace engine
