#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineControlPointRef.h"

namespace ChunkedSplines {

/// The root of a track piece: a template carrying its own short spline (the shape of this piece of
/// road) and the scenery around it. Once appended to a `ChunkedSpline`, it also knows the track
/// control points it created.
class Chunk final : public engine::Behaviour {
public:
    /// Designer: the piece's own spline, on a child of the chunk.
    engine::Ref<engine::Spline> spline;
    /// The control points created on the track spline for this piece, in order; empty in a template.
    std::vector<engine::SplineControlPointRef> controlPoints;

    engine::Spline* Spline() const { return spline.Get(); }
    const std::vector<engine::SplineControlPointRef>& ControlPoints() const { return controlPoints; }
    void AddControlPoint(const engine::SplineControlPointRef& controlPoint);

    /// World position and direction of the piece's own spline at `progression` (clamped to its ends).
    void GetPositionAndForwardOnSplineByProgression(float progression, engine::Vector3& position,
                                                    engine::Vector3& forward) const;
    /// The same at arc length `distance`, clamped to the spline's ends.
    void GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                 engine::Vector3& forward) const;
};

}  // namespace ChunkedSplines
