/*
 * Moves a zombie's body toward the convoy one physics step at a time and turns the distance
 * covered into an animation speed. FixedUpdate first damps the push, and the speed that is left
 * drives both WatchHit, which raises the hit event, and the choice between walking and standing.
 * Walk only sets a target for the animation speed; FixedUpdate eases the shown value toward it, so
 * walking and standing share one smoothing. Start seeds the heading and the position from which
 * the first distance is measured.
 */
#include "gameplay-utils/ZombiMovement.h"

#include "brisk/time/BriskTime.h"
#include "convoys/Convoy.h"
#include "convoys/RunningLevel.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "gameplay-utils/PushDamping.h"

namespace Utils {
namespace {

constexpr engine::Animator::ParameterKey kCycleOffset("CycleOffset");
constexpr engine::Animator::ParameterKey kSpeed("Speed");
/// Below this damped push speed the zombie walks again.
constexpr float kWalkingPushSpeed = 0.1f;

}  // namespace

void ZombiMovement::Start() {
    direction = transform().forward();
    previousPosition = transform().position();
    if (!rigidbody)
        engine::Log::Error(engine::Log::Format("ZombiMovement on \"{0}\": no rigidbody; it stays still", name()));
    // The random phase keeps zombies that share an animation from moving in lockstep.
    if (engine::Animator* controller = animator.Get())
        controller->SetFloat(kCycleOffset, engine::Random::value());
    else
        engine::Log::Error(engine::Log::Format("ZombiMovement on \"{0}\": no animator; it walks unanimated", name()));
}

void ZombiMovement::FixedUpdate() {
    engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const float speed = DampPush(*body, smoothVelocity, smoothDuration, engine::Time::deltaTime());
    WatchHit(*body, speed);
    // The convoy is looked up only when the push has died down and the zombie is visible;
    // otherwise, or with no convoy, the target drops to zero and the animation eases to a stand.
    const engine::Transform* convoy = speed < kWalkingPushSpeed && isVisible ? ConvoyTransform() : nullptr;
    if (convoy)
        Walk(*body, convoy->position(), BriskTime::DeltaFixed());
    else
        moveSpeedTarget = 0.0f;
    moveSpeed = engine::Mathf::SmoothDamp(moveSpeed, moveSpeedTarget, moveSpeedVelocity, moveSpeedSmoothTime,
                                          engine::Time::deltaTime());
    if (engine::Animator* controller = animator.Get()) controller->SetFloat(kSpeed, moveSpeed);
    previousDeltaFixed = BriskTime::DeltaFixed();
}

void ZombiMovement::WatchHit(const engine::Rigidbody& body, float speed) {
    // A zombie caught in an explosion is kinematic and carried by its flight: not a shove.
    if (body.isKinematic()) return;
    // Between the two thresholds the flag keeps its value: with hitSpeed at 1, push speeds of 1.4,
    // 0.6 and 1.2 raise one hit, and only a drop below 0.1 rearms it.
    if (speed < kWalkingPushSpeed) {
        knockedOff_ = false;
    } else if (speed >= hitSpeed && !knockedOff_) {
        knockedOff_ = true;
        onHit.Invoke();
    }
}

const engine::Transform* ZombiMovement::ConvoyTransform() const {
    const Convoys::Convoy* convoy = Convoys::RunningLevel::CurrentConvoy();
    return convoy ? &convoy->transform() : nullptr;
}

void ZombiMovement::Walk(engine::Rigidbody& body, const engine::Vector3& convoyPosition, float deltaFixed) {
    const engine::Vector3 backward(0.0f, 0.0f, -1.0f);
    engine::Vector3 towardConvoy = (convoyPosition - body.position()).normalized();
    // With the default 0.25, a convoy offset of (3, 0, −4) gives a dot of 0.8 and is headed for
    // directly, while (0, 0, 5) gives −1 and is replaced by straight backward.
    if (engine::Vector3::Dot(towardConvoy, backward) < minDirectionToGo) towardConvoy = backward;
    direction = engine::Vector3::SmoothDamp(direction, towardConvoy, directionVelocity, directionSmoothTime,
                                            engine::Time::deltaTime());
    body.SetPosition(body.position() + direction * speedMovement * deltaFixed);
    body.SetRotation(engine::Quaternion::LookRotation(direction, engine::Vector3::up()));

    deltaPosition = body.position() - previousPosition;
    // At a walking speed of 3 and steps of 0.02 s, 0.06 units covered give 0.06 / 0.02 / 3 = 1.
    deltaDistance = deltaPosition.magnitude();
    // A step length or walking speed of zero (no game time yet, a designer's 0) gives no speed
    // rather than an infinite or undefined one.
    moveSpeedTarget =
        previousDeltaFixed > 0.0f && speedMovement > 0.0f ? deltaDistance / previousDeltaFixed / speedMovement : 0.0f;
    previousPosition = body.position();
}

}  // namespace Utils

ENGINE_REGISTER_TYPE(Utils::ZombiMovement) {
    using Utils::ZombiMovement;
    type.Base<engine::Behaviour>();
    type.Field("isVisible", &ZombiMovement::isVisible);
    type.Field("rigidbody", &ZombiMovement::rigidbody);
    type.Field("animator", &ZombiMovement::animator);
    type.Field("smoothDuration", &ZombiMovement::smoothDuration);
    type.Field("minDirectionToGo", &ZombiMovement::minDirectionToGo);
    type.Field("speedMovement", &ZombiMovement::speedMovement);
    type.Field("directionSmoothTime", &ZombiMovement::directionSmoothTime);
    type.Field("moveSpeedSmoothTime", &ZombiMovement::moveSpeedSmoothTime);
    type.Field("hitSpeed", &ZombiMovement::hitSpeed);
    type.Field("onHit", &ZombiMovement::onHit);
}
