/*
 * Keeps the track points made for one road piece and answers position queries on the piece's own
 * spline through the shared world-space helpers. ChunkedSpline uses those queries to find where
 * pieces join.
 */
#include "track/Chunk.h"

#include "engine/content/TypeRegistry.h"
#include "track/SplineWorldQueries.h"

namespace ChunkedSplines {

void Chunk::AddControlPoint(const engine::SplineControlPointRef& controlPoint) {
    controlPoints.push_back(controlPoint);
}

void Chunk::GetPositionAndForwardOnSplineByProgression(float progression, engine::Vector3& position,
                                                       engine::Vector3& forward) const {
    // Passing this chunk lets the helper name it in the error and fall back on its transform when
    // the spline is missing.
    GetWorldPositionAndForwardByProgression(*this, spline.Get(), progression, position, forward);
}

void Chunk::GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                    engine::Vector3& forward) const {
    GetWorldPositionAndForwardByDistance(*this, spline.Get(), distance, position, forward);
}

}  // namespace ChunkedSplines

// The control points a copy creates on the track are run-time state, not content.
ENGINE_REGISTER_TYPE(ChunkedSplines::Chunk) {
    type.Base<engine::Behaviour>();
    type.Field("spline", &ChunkedSplines::Chunk::spline);
}
