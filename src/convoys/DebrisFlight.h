#pragma once
#include <cstddef>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace Convoys {

/// One piece thrown by a vehicle's explosion: a value tween from 0 to 1 moves it out and up along
/// the designer curves, turns it towards its final angles and shrinks it, then switches its scene
/// object off. The piece's random draws are made by the exploding vehicle and handed in here.
/// Launched flights live in a pool kept for the run, so that an explosion allocates nothing.
struct DebrisFlight {
    engine::Ref<engine::Transform> target;
    engine::Vector3 start;
    /// Horizontal unit direction away from the explosion.
    engine::Vector3 direction;
    float distance = 0.0f;
    float height = 0.0f;
    /// Offset at the start and at the end of the flight, blended linearly.
    engine::Vector3 startOffset;
    engine::Vector3 endOffset;
    /// World Euler angles at the start and at the end, degrees.
    engine::Vector3 startEuler;
    engine::Vector3 endEuler;
    engine::Vector3 startScale = engine::Vector3::one();
    engine::AnimationCurve moveY;
    engine::AnimationCurve moveDirection;
    engine::AnimationCurve objectScale;
    /// The tweened value, 0 at the start and 1 at the end.
    float progress = 0.0f;
    /// The tween moving a launched flight; its pool slot is free again once the tween is over.
    engine::Tween tween;

    /// Places the target for tween value `value`.
    void Apply(float value);

    /// A free flight of the pool, at its defaults, to be set up and launched before the next is taken.
    /// Its curves keep the key storage of their last use, so copying the designer's curves into them
    /// allocates nothing.
    static DebrisFlight& Take();
    /// Starts `flight`, taken from the pool, over `duration` seconds with the tween library's default
    /// ease. The tween dies with the target's scene object.
    static engine::Tween Launch(DebrisFlight& flight, float duration);
    /// Makes the pool hold at least `count` flights, each with room for curves of
    /// `AnimationCurve::kCommonKeys` keys, so that launching that many at once allocates nothing.
    static void Reserve(std::size_t count);
};

}  // namespace Convoys
