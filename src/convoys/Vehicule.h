#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisk/helpers/Range.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/KeptLookRotation.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/signals/Event.h"
#include "engine/signals/ListenerId.h"
#include "engine/spline/Spline.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tarvo-tools/camera/Shake.h"

namespace engine {
class Collider;
}

namespace Convoys {

namespace Interactables::Modules {
class Obstacle;
}

/// One vehicle of the convoy's column. In game it drives along the track towards the distance the
/// convoy gives it (catching up at up to `maxSpeedFactor` times the convoy speed); in the outro it
/// drives to the end of the track and parks on its own parking path, showing a smiley. When an
/// obstacle reaches the convoy the front vehicle explodes: its body and nearby obstacles fly away.
class Vehicule : public engine::Behaviour {
public:
    enum class States { InGame = 0, Outro = 1, OutroParking = 2, OutroEnd = 3 };

    /// Seconds of the smiley's appearance.
    static constexpr float kSmileyDuration = 2.0f;
    /// Colliders one explosion can catch.
    static constexpr int kExplosionCapacity = 64;
    /// Pieces one explosion can throw: the caught obstacles, the body and the hitting obstacle.
    static constexpr int kMaxDebris = kExplosionCapacity + 2;

    States state = States::InGame;
    bool hasExploded = false;
    /// Length of the vehicle along the track, world units.
    float lenght = 1.0f;
    float distanceTarget = 0.0f;
    float distance = 0.0f;
    engine::Vector3 bPosition;
    engine::Vector3 bForward;
    /// Catch-up speed as a multiple of the convoy speed.
    float maxSpeedFactor = 1.5f;
    /// Seconds the heading takes to settle on the track's direction.
    float smoothForwardDuration = 0.5f;
    engine::Vector3 smoothForwardVelocity;
    engine::Vector3 smoothForward = engine::Vector3::forward();
    /// The visible body, thrown away by the explosion.
    engine::Ref<engine::Transform> visualTransform;
    /// Centre of the explosion.
    engine::Ref<engine::Transform> explodeTransform;
    /// Layers searched for obstacles caught in the explosion.
    std::int32_t interactableLayerMask = engine::Physics::AllLayers;
    const TarvoTools::CameraManager::Shake* explodeShake = nullptr;
    engine::Ref<engine::ParticleSystem> explodeParticleSystem;
    /// Raised when the vehicle is destroyed, once its blast has sent the pieces flying: content
    /// hangs the bang and the vibration on it.
    engine::Event<> onExplode;
    /// Seconds of each debris flight.
    BriskKit::Range explosionDurationRange{2.0f, 3.0f};
    /// Height profile of a debris flight over its progress.
    engine::AnimationCurve explosionMoveY{{0.0f, 0.0f}, {1.0f, 0.0f}};
    /// Outward-distance profile of a debris flight over its progress.
    engine::AnimationCurve explosionMoveDirection{{0.0f, 0.0f}, {1.0f, 0.0f}};
    BriskKit::Range randomYRange{1.0f, 1.1f};
    BriskKit::Range randomDistanceRange{1.0f, 1.1f};
    /// Per-axis offset at the start of a flight.
    BriskKit::Range randomStartRange{-1.0f, 1.0f};
    /// Per-axis offset at the end of a flight.
    BriskKit::Range randomEndRange{-10.0f, 10.0f};
    /// Degrees added to the outward direction.
    BriskKit::Range randomDirectionAngleRange{-25.0f, 25.0f};
    /// Per-axis final Euler angles, degrees.
    BriskKit::Range randomRotationRange{100.0f, 500.0f};
    /// Scale profile of a debris flight over its progress.
    engine::AnimationCurve explosionObjectScale{{0.0f, 1.0f, -1.0f, -1.0f}, {1.0f, 0.0f, -1.0f, -1.0f}};
    /// The parking path received in the outro.
    engine::Ref<engine::Spline> parkingSpline;
    /// Sprite names of the faces shown once parked.
    std::vector<std::string> smileySprites;
    engine::Ref<engine::Image> smileyImage;
    /// The smiley panel; its scene object stays off until the vehicle parks.
    engine::Ref<engine::CanvasGroup> smileyCanvasGoup;
    engine::AnimationCurve smileyAlphaCurve{{0.0f, 0.0f}, {1.0f, 0.0f}};
    engine::AnimationCurve smileyScaleCurve{{0.0f, 0.0f}, {1.0f, 0.0f}};

    States State() const { return state; }
    float Lenght() const { return lenght; }
    bool HasExploded() const { return hasExploded; }
    float Distance() const { return distance; }
    float DistanceTarget() const { return distanceTarget; }

    /// Puts the vehicle at `value` along the track and makes it its target.
    void SetDistance(float value);
    /// The distance the vehicle drives to while in game.
    void SetDistanceTarget(float value);
    /// Destroyed by `obstacle`: plays the effects, disarms and throws away the obstacles within the
    /// explosion radius, and sends them, the visible body and `obstacle` flying; then `onExplode`.
    void Explode(Interactables::Modules::Obstacle* obstacle);
    /// The level's outro began: a vehicle still in one piece drives to the end of the track.
    void OutroOnStart();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::ListenerId outroStart_;
    /// Moves `distance` by at most `maxStep` towards `distanceTarget` (forward when equal).
    void StepTowardsTarget(float maxStep);
    /// Puts the vehicle on the track at `distance`, its heading smoothed towards the track's.
    void FollowTrack(float delta);
    /// Drives `step` further along the track; at its end, arrives.
    void DriveToTrackEnd(float step, float delta);
    /// Drives along the parking path; parked at its end.
    void Park(float step);
    /// Outro arrival at the end of the track: takes a parking path, shows the smiley, tells the level.
    void ArriveAtTrackEnd();
    void ShowSmiley();
    void StartDebrisFlight(engine::Transform& piece, const engine::Vector3& centre);

    std::vector<engine::Collider*> explosionHits_;
    std::vector<engine::Transform*> debris_;
    /// The rotation facing the direction the vehicle was last placed along.
    engine::KeptLookRotation facing_;
};

}  // namespace Convoys
