#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/signals/Event.h"

namespace engine {
class Transform;
}

namespace Utils {

/// A zombie of the scenery: a dynamic body that, every physics step while a camera sees it and no
/// push is moving it, walks toward the level's convoy (straight along −z when the convoy is not
/// clearly behind it along −z). Pushes from the pusher and explosions are damped away within
/// `smoothDuration`; a falling speed is kept. The animator's "Speed" follows the walking speed
/// (1 = walking at `speedMovement`), and "CycleOffset" gets a random phase on the first frame.
/// A shove that knocks it off its walk raises `onHit`.
class ZombiMovement : public engine::Behaviour {
public:
    /// The zombie walks only while true; its visibility relay sets it.
    bool isVisible = false;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animator> animator;
    /// Seconds to damp an external push away.
    float smoothDuration = 0.25f;
    float smoothVelocity = 0.0f;
    /// Least agreement of the way to the convoy with world backward (−z) for heading to it.
    float minDirectionToGo = 0.25f;
    /// Walking speed, units per second.
    float speedMovement = 3.0f;
    /// Smoothing time of the walking direction, seconds.
    float directionSmoothTime = 0.5f;
    engine::Vector3 direction{0.0f, 0.0f, 1.0f};
    engine::Vector3 directionVelocity;
    /// Body position after the last walking step, and the movement since it.
    engine::Vector3 previousPosition;
    engine::Vector3 deltaPosition;
    float deltaDistance = 0.0f;
    /// Physics-step length of the previous step.
    float previousDeltaFixed = 0.00001f;
    /// Smoothing time of the animation speed, seconds.
    float moveSpeedSmoothTime = 0.5f;
    float moveSpeed = 0.0f;
    float moveSpeedTarget = 0.0f;
    float moveSpeedVelocity = 0.0f;
    /// Push speed, units per second, at which a shove counts as a hit.
    float hitSpeed = 1.0f;
    /// Raised when a shove (the pusher, an obstacle, a blast's push) reaches `hitSpeed`: once per
    /// shove, as the zombie must be walking again before the next one counts.
    engine::Event<> onHit;

    void SetBecomeVisible(bool value) { isVisible = value; }

    void Start() override;
    void FixedUpdate() override;

protected:
    /// The transform of the convoy to walk to: the running level's, or nullptr when no level (or no
    /// convoy) is there, and the zombie then stands.
    virtual const engine::Transform* ConvoyTransform() const;

private:
    /// Steps toward the convoy at `convoyPosition` and sets the animation target from the distance made.
    void Walk(engine::Rigidbody& body, const engine::Vector3& convoyPosition, float deltaFixed);
    /// Raises `onHit` when the damped push `speed` first reaches `hitSpeed` since the last walk.
    void WatchHit(const engine::Rigidbody& body, float speed);

    bool knockedOff_ = false;
};

}  // namespace Utils
