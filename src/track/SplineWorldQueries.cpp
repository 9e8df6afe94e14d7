/*
 * Gives track and chunk one shared way to sample a spline in world space. The distance query
 * converts to a progression and hands over to the other, which handles a missing spline for both.
 */
#include "track/SplineWorldQueries.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace ChunkedSplines {

void GetWorldPositionAndForwardByProgression(const engine::Component& user, const engine::Spline* spline,
                                             float progression, engine::Vector3& position,
                                             engine::Vector3& forward) {
    if (!spline) {
        engine::Log::Error(engine::Log::Format("\"{0}\" has no spline to follow", user.name()));
        // Both outputs are still written, so callers never read unset vectors.
        position = user.transform().position();
        forward = user.transform().forward();
        return;
    }
    spline->GetWorldPositionAndTangent(progression, position, forward);
}

void GetWorldPositionAndForwardByDistance(const engine::Component& user, const engine::Spline* spline,
                                          float distance, engine::Vector3& position, engine::Vector3& forward) {
    // The 0 for a missing spline is never sampled, because the call below returns early.
    const float progression = spline ? spline->DistanceToProgression(distance, true) : 0.0f;
    GetWorldPositionAndForwardByProgression(user, spline, progression, position, forward);
}

}  // namespace ChunkedSplines
