#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/AnimationCurve.h"
#include "game/PusherHits.h"
#include "game/PusherLevelLink.h"
#include "game/PusherRunningLevel.h"
#include "tarvo-tools/touch-input/FingerTouch.h"

namespace Games {

/// The pusher: a sphere the player drags around with one finger to shove obstacles out of the
/// convoy's way. During play each physics step turns the finger's movement into a move on the
/// ground, keeps the sphere on screen, on the walkable navigation-mesh area and out of the level's
/// solid layers, and keeps its target as an offset from the convoy so it rides along when the
/// finger is still. Outside play it rides, hidden, `introDistanceBuffer` ahead of the convoy.
///
/// The level calls `Initialize`, `SetIsMoving`, `StartPlay` and `EndPlay`; touch events are
/// listened to exactly between `StartPlay` and `EndPlay`.
class PlayerController : public engine::Behaviour {
public:
    /// Largest distance, in world units, between the wanted position and the navigation-mesh point
    /// the pusher may step onto.
    static constexpr float kNavMeshSampleDistance = 1.0f;

    bool isMoving = false;
    bool isPlaying = false;
    /// Where the body is smoothly moved to; always on the ground plane after a play step.
    engine::Vector3 targetPosition;
    /// The running level's convoy leader, set by `Initialize`.
    engine::Ref<engine::Transform> convoy;
    /// `targetPosition` relative to the convoy leader's position.
    engine::Vector3 convoyDelta;
    /// The offset at `Initialize`, restored when the pusher was off screen for too long.
    engine::Vector3 convoyDeltaDefault;
    bool isFingerOnScreen = false;
    engine::Vector2 currentPositionFinger;
    /// Finger position consumed by the last physics step.
    engine::Vector2 previousPositionFinger;
    /// Finger movement, in pixels, used by the current physics step.
    engine::Vector2 deltaPositionFinger;
    /// Designer: the pusher's kinematic body.
    engine::Ref<engine::Rigidbody> rigidbody;
    /// Designer: the pusher's sphere, on a child of the body.
    engine::Ref<engine::SphereCollider> sphereCollider;
    float collisionRadius = 1.0f;
    /// The radius in whole screen pixels, from `UpdateRadius`.
    float collisionRadiusPixel = 1.0f;
    /// Designer: gain from finger movement to pusher movement.
    float screenMoveFactor = 1.0f;
    /// World units per screen pixel on the ground, measured by `StartPlay`.
    float pixelToWorldFactor = 1.0f;
    /// Designer: the navigation-mesh area the pusher may stand on.
    std::string navMeshAreaName = "NavMeshGround";
    /// One bit for `navMeshAreaName`'s area, computed when the component is created.
    std::int32_t navMeshAreaMask = 0;
    /// Designer: layers the pusher may not enter.
    std::int32_t playerCollisionLayerMask = 0;
    /// Designer: layers whose obstacles are told when the pusher runs into them during play
    /// (`Obstacle::onPusherHit`); none by default.
    std::int32_t hitLayerMask = 0;
    /// Most validation sub-steps in one physics step.
    std::int32_t collisionValidationMaxIteration = 32;
    /// Longest validation sub-step, as a multiple of `collisionRadius`.
    float collisionValidationRadiusFactor = 1.0f;
    /// Seconds off screen after which the pusher is put back next to the convoy.
    float outOffScreenResetAfter = 1.0f;
    float outOffScreenDuring = 0.0f;
    /// Outside play: distance ahead of the convoy on the track.
    float introDistanceBuffer = 10.0f;
    /// Designer: the visible body and the trail, shown only while playing.
    engine::Ref<engine::SceneObject> visualObject;
    engine::Ref<engine::SceneObject> trailObject;
    /// Designer: played whenever the pusher appears.
    engine::Ref<engine::ParticleSystem> spawnParticleSystem;
    engine::Vector3 orientationForward = engine::Vector3::forward();
    /// The facing the visible body turns toward, set by the finger's strokes.
    engine::Vector3 orientationForwardTarget = engine::Vector3::forward();
    float positionSmoothTime = 0.5f;
    engine::Vector3 positionVelocity;
    /// Seconds to turn half a turn; smaller turns are quicker in proportion.
    float orientationSmoothTime = 0.5f;
    float orientationVelocity = 0.0f;
    float distanceTraveled = 0.0f;
    /// World length of stroke that sets the facing outright; shorter strokes blend into it.
    float fingerMovementDistance = 1.0f;
    /// Designer: weight of a stroke by how well it agrees with the current facing (dot product).
    engine::AnimationCurve angleFactorAnimationCurve = engine::AnimationCurve::Linear();

    /// Takes the running level's convoy and stores the pusher's placement as its offset from it.
    void Initialize();
    void SetIsMoving(bool value) { isMoving = value; }
    /// Shows the pusher, listens to the finger and measures the ground scale of the screen.
    void StartPlay();
    /// Stops listening to the finger and hides the pusher.
    void EndPlay();
    /// Total length of the target's moves during play.
    float DistanceTraveled() const { return distanceTraveled; }
    /// Sets the sphere's radius, its size on screen and the collider to match.
    void UpdateRadius(float value);

    /// Where the convoy and the track are read from: the running level unless another link is set
    /// (a stand-in convoy in tests and tools). The link must outlive its use; nullptr restores the
    /// running level.
    const PusherLevelLink& LevelLink() const { return *levelLink_; }
    void SetLevelLink(const PusherLevelLink* link) { levelLink_ = link ? link : &PusherRunningLevel::Shared(); }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void OnTouchDown(const TarvoTools::TouchInput::FingerTouch& finger);
    void OnTouchHeld(const TarvoTools::TouchInput::FingerTouch& finger);
    void OnTouchUp(const TarvoTools::TouchInput::FingerTouch& finger);
    void Subscribe();
    void Unsubscribe();

    void RideAheadOfConvoy(const engine::Transform& convoyTransform);
    void PlayStep(const engine::Camera& camera, engine::Vector3 convoyPosition);
    /// Tells the obstacles the sphere is about to run into with this step's `move`.
    void ReportHits(engine::Vector3 move);
    /// Steps 2 to 5 of a play step: the ground point the finger asks for, kept on screen.
    engine::Vector3 WantedOnScreen(const engine::Camera& camera, engine::Vector3 anchor, engine::Vector2 delta) const;
    /// The target after validating `move` against the level in sub-steps.
    engine::Vector3 ValidatedPosition(engine::Vector3 move) const;
    void WatchOffScreen(const engine::Camera& camera, engine::Vector3 convoyPosition);
    void FollowTarget(float deltaTime);
    void TurnTowardStrokes(engine::Vector2 delta, float deltaTime);
    /// Teleports the body (and its object) to `position`.
    void PlaceBody(engine::Vector3 position);
    /// Pops the visible body in and plays the spawn effect.
    void PlaySpawnEffect();
    void SetShown(bool shown);
    static engine::Camera* PlayCamera();

    const PusherLevelLink* levelLink_ = &PusherRunningLevel::Shared();
    PusherHits hits_;
    std::size_t touchDownToken_ = 0;
    std::size_t touchHeldToken_ = 0;
    std::size_t touchUpToken_ = 0;
};

}  // namespace Games
