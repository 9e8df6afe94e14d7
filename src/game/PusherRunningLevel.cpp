/*
 * Answers the pusher's questions by going from the level singleton to its convoy or track within
 * the call itself, turning a gap on that path into nullptr, 0 or false.
 */
#include "game/PusherRunningLevel.h"

#include "convoys/Convoy.h"
#include "levels/LevelSceneDefault.h"
#include "track/ChunkedSpline.h"

namespace Games {
namespace {

Convoys::Convoy* RunningConvoy() {
    const Levels::LevelSceneDefault* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    return level ? level->Convoy() : nullptr;
}

}  // namespace

const PusherRunningLevel& PusherRunningLevel::Shared() {
    static const PusherRunningLevel instance;
    return instance;
}

engine::Transform* PusherRunningLevel::ConvoyTransform() const {
    Convoys::Convoy* convoy = RunningConvoy();
    return convoy ? &convoy->transform() : nullptr;
}

float PusherRunningLevel::ConvoyOnSplineDistance() const {
    const Convoys::Convoy* convoy = RunningConvoy();
    // A 0 can also be a real distance at the start of the track, so a null ConvoyTransform is what
    // tells a missing convoy apart.
    return convoy ? convoy->OnSplineDistance() : 0.0f;
}

bool PusherRunningLevel::GetPositionAndForwardOnSplineByDistance(float distance, engine::Vector3& position,
                                                                 engine::Vector3& forward) const {
    const Levels::LevelSceneDefault* level = Levels::Level<Levels::LevelSceneDefault>::Instance();
    const ChunkedSplines::ChunkedSpline* track = level ? level->ChunkedSpline() : nullptr;
    // Leaves before either output is written, so after false the caller's position and forward
    // hold their earlier values.
    if (!track) return false;
    track->GetPositionAndForwardOnSplineByDistance(distance, position, forward);
    return true;
}

}  // namespace Games
