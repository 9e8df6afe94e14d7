#pragma once
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Games {

/// What the pusher reads of the running level: the convoy leader it keeps its offset to, how far
/// the leader has driven along the track, and positions on that track. The pusher asks through this
/// link rather than reaching the level itself, so it can run next to a stand-in convoy in tests and
/// tools; in the game the link answers from the running level, `Convoys::RunningLevel::Current()`.
class PusherLevelLink {
public:
    virtual ~PusherLevelLink() = default;

    /// The convoy leader's transform, or nullptr when there is no convoy.
    virtual engine::Transform* ConvoyTransform() const = 0;
    /// The leader's distance along the track, in world units.
    virtual float ConvoyOnSplineDistance() const = 0;
    /// Position and direction of the track at `distance` (clamped to the track); false when there is
    /// no track.
    virtual bool GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                         engine::Vector3& forward) const = 0;
};

}  // namespace Games
