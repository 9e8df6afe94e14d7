#pragma once
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// What a designer writes for one control point of a `Spline`: where the curve passes and how it
/// leaves and enters the point. `position` and `rotation` are in the spline's own space; the two
/// handles are offsets from the point in the point's own frame (turned by `rotation`).
struct SplineControlPoint {
    Vector3 position = Vector3::zero();
    /// The point's own frame relative to the spline's; it only turns the handles.
    Quaternion rotation = Quaternion::identity();
    /// Offset towards the previous point: the curve arrives from this side.
    Vector3 inHandle = Vector3::zero();
    /// Offset towards the next point: the curve leaves along it.
    Vector3 outHandle = Vector3::zero();
    /// When set, the curve ignores the two handles above (they are kept) and derives them from the
    /// neighbouring points, see `Spline`.
    bool autoHandles = true;
    /// Length of an automatic handle as a share of the distance to the neighbour on its side.
    float autoHandleDistance = 0.33f;

    bool operator==(const SplineControlPoint&) const = default;
};

}  // namespace engine
