/*
 * Turns one-finger strokes into ground movement for a physics body that keeps pace with a convoy.
 * The touch callbacks just record finger positions; FixedUpdate consumes them, so movement, hit
 * reports and turning run at the physics rate. Two values carry the motion from step to step:
 * targetPosition, which is validated, and convoyDelta, which is recomputed from it after every
 * move. The body trails targetPosition by smoothing and is never the source of the next target.
 * Awake has to run before Initialize, which reads targetPosition, and Initialize before any step,
 * because FixedUpdate does nothing while the convoy is unset.
 */
#include "game/PlayerController.h"

#include "brisk/engines/validation/Physics.h"
#include "brisk/time/BriskTime.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/navmesh/NavMesh.h"
#include "engine/tween/Tweens.h"
#include "game/PusherSubSteps.h"
#include "tarvo-tools/camera/CameraManager.h"
#include "tarvo-tools/touch-input/TouchInputHandler.h"

namespace Games {
namespace {

using engine::Vector2;
using engine::Vector3;
using TarvoTools::TouchInput::FingerTouch;

constexpr float kSpawnScaleDuration = 0.5f;
/// Shortest finger or ground movement that counts as a movement at all.
constexpr float kMovementEpsilon = 0.01f;

/// Where the camera ray through `screenPoint` meets the ground plane (y = 0); false when it runs
/// parallel to the ground or away from it.
bool RayOntoGround(const engine::Camera& camera, Vector3 screenPoint, Vector3& ground) {
    const engine::Ray ray = camera.ScreenPointToRay(screenPoint);
    const engine::Plane plane(Vector3::up(), 0.0f);
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    ground = ray.GetPoint(enter);
    return true;
}

// Lets callers go on with a known point when the view ray misses the ground, for example when the
// camera looks above the horizon.
Vector3 GroundOr(const engine::Camera& camera, Vector3 screenPoint, Vector3 fallback) {
    Vector3 ground;
    return RayOntoGround(camera, screenPoint, ground) ? ground : fallback;
}

}  // namespace

void PlayerController::Awake() {
    targetPosition = transform().position();
    const int areaIndex = engine::NavMesh::GetAreaFromName(navMeshAreaName);
    if (areaIndex < 0)
        engine::Log::Error(engine::Log::Format(
            "PlayerController \"{0}\": no navigation-mesh area is named \"{1}\"; the pusher will find no ground", name(),
            navMeshAreaName));
    // Masking with 31 keeps the shift defined for every index: a failed lookup of -1 becomes bit
    // 31 instead of an undefined shift. The name is read just here, so changing navMeshAreaName
    // later has no effect on the mask.
    navMeshAreaMask = static_cast<std::int32_t>(1u << (static_cast<unsigned>(areaIndex) & 31u));
    SetShown(false);
}

void PlayerController::Initialize() {
    engine::Transform* leader = levelLink_->ConvoyTransform();
    if (!leader) {
        engine::Log::Error(engine::Log::Format("PlayerController \"{0}\".Initialize: the running level has no convoy", name()));
        return;
    }
    convoy = leader;
    // With the pusher at (2, 0, 15) and the leader at (0, 0, 10) the offset is (2, 0, 5). The
    // default copy stays fixed after this, while convoyDelta changes with every step.
    convoyDeltaDefault = targetPosition - leader->position();
    convoyDelta = convoyDeltaDefault;
}

void PlayerController::StartPlay() {
    Subscribe();
    isPlaying = true;
    SetShown(true);
    PlaySpawnEffect();

    if (const engine::Camera* camera = PlayCamera()) {
        // Measures the ground distance between the left and right screen edges at mid height and
        // divides by the width: 30 units across 1000 pixels gives 0.03 units per pixel.
        const float width = static_cast<float>(engine::Screen::width());
        const float midHeight = static_cast<float>(engine::Screen::height()) * 0.5f;
        const Vector3 left = GroundOr(*camera, Vector3(0.0f, midHeight, 0.0f), Vector3::zero());
        const Vector3 right = GroundOr(*camera, Vector3(width, midHeight, 0.0f), Vector3::zero());
        const float measured = Vector3::Distance(left, right) / width;
        // Rejects 0, which results when both rays miss and fall back to the origin, and also the
        // infinity or NaN that a zero screen width produces. UpdateRadius divides by this factor,
        // so a bad value must not get through.
        if (measured > 0.0f && measured < engine::Mathf::Infinity)
            pixelToWorldFactor = measured;
        else
            engine::Log::Error(engine::Log::Format(
                "PlayerController \"{0}\".StartPlay: the camera does not see the ground plane across the screen; "
                "keeping pixelToWorldFactor {1}",
                name(), pixelToWorldFactor));
    } else {
        engine::Log::Error(engine::Log::Format(
            "PlayerController \"{0}\".StartPlay: the camera manager has no camera; the pusher cannot follow the finger", name()));
    }
    // Has to come after the measurement, because the pixel radius depends on pixelToWorldFactor.
    // Until then it reflects the earlier scale.
    UpdateRadius(collisionRadius);
}

void PlayerController::EndPlay() {
    Unsubscribe();
    isPlaying = false;
    SetShown(false);
    hits_.Clear();
}

void PlayerController::UpdateRadius(float value) {
    collisionRadius = value;
    // Rounded up so the screen margin is not smaller than the sphere: radius 1 at 0.03 units per
    // pixel is 33.3, stored as 34.
    collisionRadiusPixel = engine::Mathf::Ceil(value / pixelToWorldFactor);
    if (engine::SphereCollider* sphere = sphereCollider.Get()) {
        sphere->SetRadius(value);
        // Raising the sphere by its own radius puts its lowest point at the parent's origin, given
        // an unscaled parent and a collider centre of zero.
        sphere->transform().SetLocalPosition(Vector3(0.0f, value, 0.0f));
    }
}

void PlayerController::OnDestroy() { Unsubscribe(); }

void PlayerController::OnTouchDown(const FingerTouch& finger) {
    if (isFingerOnScreen) return;
    isFingerOnScreen = true;
    currentPositionFinger = finger.current;
    // Starting both positions at the same point makes the first delta zero, so the pusher does not
    // jump to where the finger lands.
    previousPositionFinger = finger.current;
}

void PlayerController::OnTouchHeld(const FingerTouch& finger) {
    currentPositionFinger = finger.current;
    // A finger already down when listening began sends no touch-down here, so the first held event
    // starts the stroke instead, again with a zero delta.
    if (isFingerOnScreen) return;
    isFingerOnScreen = true;
    previousPositionFinger = finger.current;
}

void PlayerController::OnTouchUp(const FingerTouch&) { isFingerOnScreen = false; }

void PlayerController::Subscribe() {
    // Drops earlier registrations first, so a second StartPlay without EndPlay does not handle
    // each touch twice.
    Unsubscribe();
    TarvoTools::TouchInput::TouchManager& manager = TarvoTools::TouchInput::TouchInputHandler::TOUCH_MANAGER();
    touchDownToken_ = manager.OnTouchDown.Add([this](const FingerTouch& finger) { OnTouchDown(finger); });
    touchHeldToken_ = manager.OnTouchHeld.Add([this](const FingerTouch& finger) { OnTouchHeld(finger); });
    touchUpToken_ = manager.OnTouchUp.Add([this](const FingerTouch& finger) { OnTouchUp(finger); });
}

void PlayerController::Unsubscribe() {
    // Token 0 stands for not registered. Returning early makes repeated calls harmless and leaves
    // the touch manager alone when nothing was added. The callbacks capture this, which is why
    // OnDestroy also comes through here.
    if (touchDownToken_ == 0 && touchHeldToken_ == 0 && touchUpToken_ == 0) return;
    TarvoTools::TouchInput::TouchManager& manager = TarvoTools::TouchInput::TouchInputHandler::TOUCH_MANAGER();
    manager.OnTouchDown.Remove(touchDownToken_);
    manager.OnTouchHeld.Remove(touchHeldToken_);
    manager.OnTouchUp.Remove(touchUpToken_);
    touchDownToken_ = touchHeldToken_ = touchUpToken_ = 0;
}

void PlayerController::FixedUpdate() {
    if (!isMoving) return;
    const engine::Transform* leader = convoy.Get();
    if (!leader) return;
    if (!isPlaying) {
        RideAheadOfConvoy(*leader);
        return;
    }
    if (const engine::Camera* camera = PlayCamera()) PlayStep(*camera, leader->position());
}

void PlayerController::ReportHits(Vector3 move) {
    const engine::SphereCollider* sphere = sphereCollider.Get();
    if (!sphere || !sphere->isActiveAndEnabled()) return;
    // The sphere's centre is taken before the body moves, so the reported path starts where the
    // sphere is now.
    hits_.Step(sphere->transform().TransformPoint(sphere->center()), move, sphere->radius(), hitLayerMask);
}

void PlayerController::RideAheadOfConvoy(const engine::Transform& convoyTransform) {
    Vector3 position;
    Vector3 forward;
    if (!levelLink_->GetPositionAndForwardOnSplineByDistance(levelLink_->ConvoyOnSplineDistance() + introDistanceBuffer,
                                                             position, forward))
        return;
    targetPosition = position;
    PlaceBody(position);
    // Keeps the offset current while hidden, so the first play step starts from this spot on the
    // track and not from the placement stored by Initialize.
    convoyDelta = position - convoyTransform.position();
}

void PlayerController::PlayStep(const engine::Camera& camera, Vector3 convoyPosition) {
    Vector2 delta = Vector2::zero();
    if (isFingerOnScreen) {
        delta = currentPositionFinger - previousPositionFinger;
        // Advancing this only here lets movement from several frames add up until a physics step
        // uses it. A second physics step in the same frame then sees a zero delta and does not
        // apply the stroke twice.
        previousPositionFinger = currentPositionFinger;
    }
    deltaPositionFinger = delta;

    // The anchor is where the pusher would be if it only rode along with the convoy; the stroke is
    // added to that.
    const Vector3 anchor = convoyPosition + convoyDelta;
    const Vector3 candidate = WantedOnScreen(camera, anchor, delta);

    // Stays zero when no permitted mesh point lies within kNavMeshSampleDistance of the candidate.
    // The pusher then holds its place in the world while the convoy moves on.
    Vector3 move = Vector3::zero();
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(candidate, hit, kNavMeshSampleDistance, navMeshAreaMask))
        move = Vector3(hit.position.x, targetPosition.y, hit.position.z) - targetPosition;

    Vector3 result = ValidatedPosition(move);
    result.y = 0.0f;
    // Counts the distance covered by riding along with the convoy as well as by strokes.
    distanceTraveled += (result - targetPosition).magnitude();
    targetPosition = result;
    // Taken from the validated result, not from the wish, so a pusher held back by a wall keeps
    // its new offset and does not spring back to the old one once the way is free.
    convoyDelta = result - convoyPosition;

    WatchOffScreen(camera, convoyPosition);
    const float deltaTime = BriskTime::DeltaFixed();
    FollowTarget(deltaTime);
    TurnTowardStrokes(delta, deltaTime);
}

Vector3 PlayerController::WantedOnScreen(const engine::Camera& camera, Vector3 anchor, Vector2 delta) const {
    const Vector3 anchorOnScreen = camera.WorldToScreenPoint(anchor);
    // The shifted screen point supplies only the direction on the ground. The length comes from
    // the pixel count below, so perspective does not make the pusher faster far from the camera.
    const Vector3 stroked = GroundOr(camera, anchorOnScreen + Vector3(delta.x, delta.y, 0.0f), anchor);

    Vector3 wanted = anchor;
    const Vector3 towardStroke = stroked - anchor;
    if (towardStroke.magnitude() > kMovementEpsilon) {
        // A stroke of (30, 40) pixels is 50 long; at 0.03 units per pixel and a gain of 1 it moves
        // the pusher 1.5 units.
        const float length = Vector3(delta.x, 0.0f, delta.y).magnitude() * pixelToWorldFactor * screenMoveFactor;
        wanted = anchor + towardStroke.normalized() * length;
    }

    Vector3 onScreen = camera.WorldToScreenPoint(wanted);
    const float margin = collisionRadiusPixel;
    // Applied even when the finger is still, so the edge pushes the pusher along as the view
    // moves. With a width of 1000 and a margin of 34, x stays within 34 to 966.
    onScreen.x = engine::Mathf::Clamp(onScreen.x, margin, static_cast<float>(engine::Screen::width()) - margin);
    onScreen.y = engine::Mathf::Clamp(onScreen.y, margin, static_cast<float>(engine::Screen::height()) - margin);
    return GroundOr(camera, onScreen, anchor);
}

Vector3 PlayerController::ValidatedPosition(Vector3 move) const {
    // The walk starts from the last validated target, not from the body, which may still lag
    // behind. Without a sphere nothing can be checked, so the target does not move.
    Vector3 position = targetPosition;
    const engine::SphereCollider* sphere = sphereCollider.Get();
    if (!sphere) return position;
    WalkInSubSteps(position, move, collisionRadius * collisionValidationRadiusFactor, collisionValidationMaxIteration,
                   [&](Vector3& transient, Vector3 step) {
                       // A refused sub-step leaves the position where it was; the walk goes on.
                       BriskEngines::Physics::SphereValidateMovement(transient, engine::Quaternion::identity(), step, *sphere,
                                                                     playerCollisionLayerMask,
                                                                     engine::QueryTriggerInteraction::UseGlobal, 0);
                   });
    return position;
}

void PlayerController::WatchOffScreen(const engine::Camera& camera, Vector3 convoyPosition) {
    const Vector3 onScreen = camera.WorldToScreenPoint(targetPosition);
    const float margin = collisionRadiusPixel;
    // The margin is added outward here, unlike in WantedOnScreen: at width 1000 and margin 34 the
    // pusher counts as gone below -34 or above 1034. The mesh or a wall can hold it there in spite
    // of the clamp.
    const bool offScreen = onScreen.x < -margin || onScreen.y < -margin ||
                           onScreen.x > static_cast<float>(engine::Screen::width()) + margin ||
                           onScreen.y > static_cast<float>(engine::Screen::height()) + margin;
    // One step back on screen clears the timer, so only an unbroken absence leads to the reset.
    outOffScreenDuring = offScreen ? outOffScreenDuring + BriskTime::DeltaFixed() : 0.0f;
    if (outOffScreenDuring <= outOffScreenResetAfter) return;

    outOffScreenDuring = 0.0f;
    convoyDelta = convoyDeltaDefault;
    targetPosition = convoyPosition + convoyDelta;
    PlaceBody(targetPosition);
    PlaySpawnEffect();
}

void PlayerController::FollowTarget(float deltaTime) {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const Vector3 next = Vector3::SmoothDamp(body->position(), targetPosition, positionVelocity, positionSmoothTime, deltaTime);
    // Uses the smoothed move the body is about to make, not the target's jump, so obstacles are
    // told when the sphere itself reaches them.
    ReportHits(next - body->position());
    body->MovePosition(next);
}

void PlayerController::TurnTowardStrokes(Vector2 delta, float deltaTime) {
    // The threshold is in pixels here, while WantedOnScreen compares the same constant with world
    // units.
    if (delta.magnitude() > kMovementEpsilon) {
        const Vector3 stroke = Vector3(delta.x, 0.0f, delta.y) * pixelToWorldFactor * screenMoveFactor;
        const float length = stroke.magnitude();
        if (length > 0.0f) {
            const Vector3 direction = stroke / length;
            // The weight is capped at fingerMovementDistance so the old facing's share below
            // cannot turn negative. With a distance of 1 and a weight of 0.25, facing (0, 0, 1)
            // and stroke (1, 0, 0) blend to (0.25, 0, 0.75), a turn of about 18 degrees; a weight
            // of 1 replaces the facing.
            const float weight = engine::Mathf::Min(
                length * angleFactorAnimationCurve.Evaluate(Vector3::Dot(direction, orientationForwardTarget)),
                fingerMovementDistance);
            orientationForwardTarget =
                (orientationForwardTarget * (fingerMovementDistance - weight) + direction * weight).normalized();
        }
    }
    // A stroke exactly opposite to the facing can cancel it at half weight, which leaves no
    // direction to turn to.
    if (orientationForwardTarget == Vector3::zero()) return;

    // Measured anew each step, also without a stroke, so a turn finishes after the finger lifts
    // and follows a target that changes midway.
    const float angle = Vector3::SignedAngle(orientationForward, orientationForwardTarget, Vector3::up());
    // A 90 degree turn gets half of orientationSmoothTime, so 0.5 becomes 0.25 seconds.
    const float smoothTime = orientationSmoothTime * engine::Mathf::Clamp(engine::Mathf::Abs(angle) / 180.0f, 0.0f, 1.0f);
    // Smooths the remaining angle toward zero and turns by the part removed: from 90 degrees with
    // 80 left, the facing rotates by 10.
    const float rest = engine::Mathf::SmoothDamp(angle, 0.0f, orientationVelocity, smoothTime, deltaTime);
    orientationForward = engine::Quaternion::AngleAxis(angle - rest, Vector3::up()) * orientationForward;
    if (engine::SceneObject* visual = visualObject.Get())
        visual->transform().SetRotation(engine::Quaternion::LookRotation(orientationForward, Vector3::up()));
}

void PlayerController::PlaceBody(Vector3 position) {
    if (engine::Rigidbody* body = rigidbody.Get())
        body->SetPosition(position);
    else
        transform().SetPosition(position);
}

void PlayerController::PlaySpawnEffect() {
    if (engine::SceneObject* visual = visualObject.Get()) {
        engine::Transform& body = visual->transform();
        // The scale must drop to zero before the tween starts, since the effect also replays on a
        // body already at full size. OutBack overshoots briefly before settling at one.
        body.SetLocalScale(Vector3::zero());
        engine::Tweens::Scale(&body, Vector3::one(), kSpawnScaleDuration).SetEase(engine::Ease::OutBack);
    }
    if (engine::ParticleSystem* particles = spawnParticleSystem.Get()) particles->Play();
}

// Switches just the visual and the trail. The component is not disabled, so FixedUpdate can go on
// riding ahead of the convoy while hidden.
void PlayerController::SetShown(bool shown) {
    if (engine::SceneObject* visual = visualObject.Get()) visual->SetActive(shown);
    if (engine::SceneObject* trail = trailObject.Get()) trail->SetActive(shown);
}

// Looked up on each call instead of being cached, so a replaced camera manager is picked up;
// callers must handle nullptr.
engine::Camera* PlayerController::PlayCamera() {
    const TarvoTools::CameraManager::CameraManager* manager = TarvoTools::CameraManager::CameraManager::LiveInstance();
    return manager ? manager->Camera() : nullptr;
}

}  // namespace Games

// Exposes the designer's settings by name. Values worked out at run time, such as navMeshAreaMask,
// pixelToWorldFactor and convoyDelta, are left out because Awake, StartPlay and the steps compute
// them.
ENGINE_REGISTER_TYPE(Games::PlayerController) {
    using Games::PlayerController;
    type.Base<engine::Behaviour>();
    type.Field("rigidbody", &PlayerController::rigidbody);
    type.Field("sphereCollider", &PlayerController::sphereCollider);
    type.Field("collisionRadius", &PlayerController::collisionRadius);
    type.Field("screenMoveFactor", &PlayerController::screenMoveFactor);
    type.Field("navMeshAreaName", &PlayerController::navMeshAreaName);
    type.Field("playerCollisionLayerMask", &PlayerController::playerCollisionLayerMask);
    type.Field("hitLayerMask", &PlayerController::hitLayerMask);
    type.Field("collisionValidationMaxIteration", &PlayerController::collisionValidationMaxIteration);
    type.Field("collisionValidationRadiusFactor", &PlayerController::collisionValidationRadiusFactor);
    type.Field("outOffScreenResetAfter", &PlayerController::outOffScreenResetAfter);
    type.Field("introDistanceBuffer", &PlayerController::introDistanceBuffer);
    type.Field("visualObject", &PlayerController::visualObject);
    type.Field("trailObject", &PlayerController::trailObject);
    type.Field("spawnParticleSystem", &PlayerController::spawnParticleSystem);
    type.Field("positionSmoothTime", &PlayerController::positionSmoothTime);
    type.Field("orientationSmoothTime", &PlayerController::orientationSmoothTime);
    type.Field("fingerMovementDistance", &PlayerController::fingerMovementDistance);
    type.Field("angleFactorAnimationCurve", &PlayerController::angleFactorAnimationCurve);
}
