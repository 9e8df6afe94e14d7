#pragma once
#include "game/PusherLevelLink.h"

namespace Games {

/// The pusher's link in the game: every answer comes from the running level,
/// `Convoys::RunningLevel::Current()`, its convoy and its track, looked up at
/// each call so nothing is held beyond the level. No level, convoy or track answers as empty.
class PusherRunningLevel final : public PusherLevelLink {
public:
    /// The one instance every pusher uses unless given another link.
    static const PusherRunningLevel& Shared();

    engine::Transform* ConvoyTransform() const override;
    float ConvoyOnSplineDistance() const override;
    bool GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                 engine::Vector3& forward) const override;
};

}  // namespace Games
