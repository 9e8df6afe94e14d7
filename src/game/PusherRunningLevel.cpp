/*
 * Answers each query by asking the running level's static accessors afresh and keeps no state, so
 * a change of convoy or track shows at the next call. A missing convoy or track becomes a null,
 * zero or false answer.
 */
#include "game/PusherRunningLevel.h"

#include "convoys/Convoy.h"
#include "convoys/RunningLevel.h"
#include "track/ChunkedSpline.h"

namespace Games {

const PusherRunningLevel& PusherRunningLevel::Shared() {
    static const PusherRunningLevel instance;
    return instance;
}

engine::Transform* PusherRunningLevel::ConvoyTransform() const {
    Convoys::Convoy* convoy = Convoys::RunningLevel::CurrentConvoy();
    return convoy ? &convoy->transform() : nullptr;
}

float PusherRunningLevel::ConvoyOnSplineDistance() const {
    const Convoys::Convoy* convoy = Convoys::RunningLevel::CurrentConvoy();
    return convoy ? convoy->OnSplineDistance() : 0.0f;
}

bool PusherRunningLevel::GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                                 engine::Vector3& forward) const {
    const ChunkedSplines::ChunkedSpline* track = Convoys::RunningLevel::CurrentTrack();
    // Both outputs keep the caller's values here, so check the result before reading them.
    if (!track) return false;
    track->GetPositionAndForwardOnSplineByDistance(distance, position, forward);
    return true;
}

}  // namespace Games
