/*
 * Pushes a moved sphere or capsule out of the colliders met along its path, and offers helpers
 * that carry a child along with its parent and clean up sweep hits. The two public validation
 * methods turn a collider's shape into a sweep and an overlap callback, and one shared template
 * runs the passes. Both callbacks read the direction and length from the static scratch state, so
 * the template has to write these before it sweeps. The scratch state outlives the call, which
 * lets the accessors at the end report on the latest validation.
 */
#include "brisk/engines/validation/Physics.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "brisk/engines/validation/Setting.h"
#include "brisk/helpers/PhysicsExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace BriskEngines {
namespace {

/// The scratch state every query shares, sized from the shared setting: made with the program (from
/// the built-in values, so the first query of a session allocates nothing), sized again when a query
/// meets a shared setting asking other capacities.
struct Scratch {
    // Both vectors are resized rather than reserved, because their size is the length of the span
    // a query may fill. The count a query returns tells how many leading entries belong to it.
    std::vector<engine::Collider*> validateMovementColliders;
    std::vector<engine::RaycastHit> validateRaycastHits;
    engine::Vector3 validateMovementRemainingMovementDirection;
    float validateMovementRemainingMovementMagnitude = 0.0f;
    // Written only when a penetration is found, so after a validation without one this pair still
    // holds the values of an earlier call.
    engine::Vector3 validateMovementOverlapNormal;
    float validateMovementOverlapDistance = 0.0f;
    /// The setting's capacities the buffers were sized for.
    std::int32_t sizedForCollisionMax = 0;
    std::int32_t sizedForRaycastHitMax = 0;

    Scratch() { SizeFor(Setting::Shared()); }

    /// Sizes the buffers for `setting`, unless they already are.
    void Fit(const Setting& setting) {
        // Compares the raw setting values, not the vector sizes: a capacity of -1 gives an empty
        // buffer but is remembered as -1, so its error is logged once and not again on every
        // query.
        if (setting.CollisionMax() != sizedForCollisionMax || setting.RaycastHitMax() != sizedForRaycastHitMax)
            SizeFor(setting);
    }

    void SizeFor(const Setting& setting) {
        sizedForCollisionMax = setting.CollisionMax();
        sizedForRaycastHitMax = setting.RaycastHitMax();
        validateMovementColliders.resize(Capacity(sizedForCollisionMax, "collisionMax"));
        validateRaycastHits.resize(Capacity(sizedForRaycastHitMax, "raycastHitMax"));
    }

    // A negative value cast straight to `std::size_t` would become an enormous size and make
    // `resize` throw, so it is logged and replaced by 0.
    static std::size_t Capacity(std::int32_t wanted, const char* field) {
        if (wanted >= 0) return static_cast<std::size_t>(wanted);
        engine::Log::Error(engine::Log::Format("BriskEngines::Physics: setting {0} is {1}; using 0", field, wanted));
        return 0;
    }
};

// The function-local static is built on the first call, so a query run from another file's static
// initializer still finds it constructed.
Scratch& scratch() {
    static Scratch instance;
    return instance;
}

// Nothing reads this reference; initialising it is what forces the scratch state to be built
// during start-up.
[[maybe_unused]] const Scratch& madeAtStartUp = scratch();

/// Resolves the end position of a movement against the level (shared by the sphere and capsule
/// forms): `sweep(hits)` gathers candidates along the movement from the start pose, and
/// `overlaps(target, colliders)` is the last pass's final check at the end pose. Every pass sweeps
/// from the same start, along the same direction and length, through a world nothing moves in
/// meanwhile, so the first pass's hits serve them all.
template <class Sweep, class Overlaps>
bool ValidateMovement(engine::Vector3& transientPosition, engine::Quaternion transientRotation, engine::Vector3 movement,
                      const engine::Collider& self, std::int32_t iteration, const Sweep& sweep, const Overlaps& overlaps) {
    Scratch& s = scratch();
    const Setting& setting = Setting::Shared();
    // Must come before any span over the buffers is taken, since resizing a vector can move its
    // storage.
    s.Fit(setting);
    s.validateMovementRemainingMovementMagnitude = movement.magnitude();
    s.validateMovementRemainingMovementDirection = movement.normalized();
    if (iteration <= 0) iteration = setting.DefaultValidateIteration();

    // Works on a copy, so the caller's position stays as it was if validation fails. A movement of
    // (3, 0, 4) is stored as direction (0.6, 0, 0.8) and length 5, and the target lies 5 units
    // along it.
    engine::Vector3 target = transientPosition + s.validateMovementRemainingMovementDirection * s.validateMovementRemainingMovementMagnitude;
    const int hitCount = iteration > 0 ? sweep(std::span<engine::RaycastHit>(s.validateRaycastHits)) : 0;
    for (std::int32_t pass = 0; pass < iteration;) {
        if (hitCount == 0) break;

        bool pushed = false;
        for (int h = 0; h < hitCount; ++h) {
            const engine::Collider* other = s.validateRaycastHits[static_cast<std::size_t>(h)].collider;
            // The sweep can report the moving collider itself, which must not push itself away.
            if (other == nullptr || other == &self) continue;
            const engine::Transform& otherTransform = other->transform();
            engine::Vector3 direction;
            float distance = 0.0f;
            // Tests the collider at the target pose, not where its own transform stands. The
            // target already includes the pushes of earlier hits in this pass, so one hit's push
            // can undo another's; that is why the hits are gone through again.
            if (!engine::Physics::ComputePenetration(self, target, transientRotation, *other, otherTransform.position(),
                                                     otherTransform.rotation(), direction, distance))
                continue;
            s.validateMovementOverlapNormal = direction;
            s.validateMovementOverlapDistance = distance;
            // The extra offset leaves a small gap so that the surfaces do not end up exactly
            // touching: a penetration of 0.05 with an offset of 0.0001 moves the target by 0.0501.
            target += direction * (distance + setting.CollisionOffsetNormal());
            pushed = true;
        }
        // No candidate is penetrated at the target any more, so it is accepted without the overlap
        // query.
        if (!pushed) break;

        ++pass;
        // Reached only when the last allowed pass still had to push. With 6 iterations, the sixth
        // pushing pass is followed by the overlap query, because no further pass would show
        // whether its pushes sufficed.
        if (pass == iteration) {
            if (overlaps(target, std::span<engine::Collider*>(s.validateMovementColliders)) > 0) return false;
            break;
        }
    }
    transientPosition = target;
    return true;
}

}  // namespace

bool Physics::SphereValidateMovement(engine::Vector3& transientPosition, engine::Quaternion transientRotation,
                                     engine::Vector3 movement, const engine::SphereCollider& sphereCollider,
                                     std::int32_t layerMask, engine::QueryTriggerInteraction queryTriggerInteraction,
                                     std::int32_t iteration) {
    const float radius = sphereCollider.radius();
    const engine::Vector3 centerOffset = transientRotation * sphereCollider.center();
    const engine::Vector3 origin = transientPosition + centerOffset;
    // Held by reference because the direction and length are filled in later, inside
    // `ValidateMovement`; a copy made here would carry the previous call's values.
    const Scratch& s = scratch();
    const auto sweep = [&](std::span<engine::RaycastHit> hits) {
        return engine::Physics::SphereCastNonAlloc(origin, radius, s.validateMovementRemainingMovementDirection, hits,
                                                   s.validateMovementRemainingMovementMagnitude, layerMask,
                                                   queryTriggerInteraction);
    };
    // The target is a pivot position, so the centre offset is added again. The rotation is
    // constant during a validation, which keeps the offset valid for every target.
    const auto overlaps = [&](engine::Vector3 target, std::span<engine::Collider*> colliders) {
        return engine::Physics::OverlapSphereNonAlloc(target + centerOffset, radius, colliders, layerMask,
                                                      queryTriggerInteraction);
    };
    return ValidateMovement(transientPosition, transientRotation, movement, sphereCollider, iteration, sweep, overlaps);
}

bool Physics::CapsuleValidateMovement(engine::Vector3& transientPosition, engine::Quaternion transientRotation,
                                      engine::Vector3 movement, const engine::CapsuleCollider& capsuleCollider,
                                      std::int32_t layerMask, engine::QueryTriggerInteraction queryTriggerInteraction,
                                      std::int32_t iteration) {
    const float radius = capsuleCollider.radius();
    const engine::Vector3 bottomOffset = transientRotation * (engine::Vector3::up() * radius);
    const engine::Vector3 topOffset = transientRotation * (engine::Vector3::up() * (capsuleCollider.height() - 2.0f * radius));
    const engine::Vector3 start = transientPosition;
    const Scratch& s = scratch();
    const auto sweep = [&](std::span<engine::RaycastHit> hits) {
        return engine::Physics::CapsuleCastNonAlloc(start + bottomOffset, start + topOffset, radius,
                                                    s.validateMovementRemainingMovementDirection, hits,
                                                    s.validateMovementRemainingMovementMagnitude, layerMask,
                                                    queryTriggerInteraction);
    };
    const auto overlaps = [&](engine::Vector3 target, std::span<engine::Collider*> colliders) {
        return engine::Physics::OverlapCapsuleNonAlloc(target + bottomOffset, target + topOffset, radius, colliders,
                                                       layerMask, queryTriggerInteraction);
    };
    return ValidateMovement(transientPosition, transientRotation, movement, capsuleCollider, iteration, sweep, overlaps);
}

void Physics::MovementFromParent(const engine::Transform& childTransform, const engine::Transform& parentTransform,
                                 engine::Vector3 parentPosition, engine::Quaternion parentRotation,
                                 engine::Vector3& childMovementPosition, engine::Quaternion& childMovementRotation) {
    // World-space turn of the parent since the old pose: applied after the old rotation, it gives
    // the current one.
    const engine::Quaternion rotationDelta = parentTransform.rotation() * engine::Quaternion::Inverse(parentRotation);
    // Measured from the parent's old position, so the child's transform must not have followed the
    // parent yet, or the motion would be counted twice.
    const engine::Vector3 offset = childTransform.position() - parentPosition;
    // Parent displacement plus the arc the child travels around it. For a parent that makes a half
    // turn about up in place, a child at offset (2, 0, 0) swings to (-2, 0, 0), a displacement of
    // (-4, 0, 0).
    childMovementPosition = (parentTransform.position() - parentPosition) + (rotationDelta * offset - offset);
    const engine::Quaternion childRotation = childTransform.rotation();
    // Re-expresses the world turn in the child's own frame, so it is applied by multiplying on the
    // right: `childRotation * childMovementRotation` equals `rotationDelta * childRotation`.
    childMovementRotation = engine::Quaternion::Inverse(childRotation) * rotationDelta * childRotation;
}

void Physics::FilterHit(std::int32_t& numberHit, engine::RaycastHit& closestHit, std::span<engine::RaycastHit> raycastHits) {
    if (numberHit > static_cast<std::int32_t>(raycastHits.size())) {
        engine::Log::Error(engine::Log::Format("BriskEngines::Physics.FilterHit: numberHit {0} exceeds the buffer of {1} hits",
                                               numberHit, raycastHits.size()));
        numberHit = static_cast<std::int32_t>(raycastHits.size());
    }
    const float backstep = Setting::Shared().SearchProbingBackstepDistance();
    closestHit = engine::RaycastHit{};
    float best = std::numeric_limits<float>::infinity();
    for (std::int32_t i = 0; i < numberHit;) {
        engine::RaycastHit& hit = raycastHits[static_cast<std::size_t>(i)];
        // Checks the distance before the backstep, so a hit at 0.001 is kept and becomes -0.001
        // with a backstep of 0.002. The index stays put after a drop because the hit moved into
        // this slot has not been examined. Distances 0, 0.5, 0.3 become 0.298, 0.498 with a count
        // of 2, so the order of hits is not preserved.
        if (hit.distance <= 0.0f) {
            --numberHit;
            if (i < numberHit) hit = raycastHits[static_cast<std::size_t>(numberHit)];
            continue;
        }
        // Changes the caller's buffer, so filtering the same hits twice would back them off twice.
        hit.distance -= backstep;
        if (best > hit.distance) {
            closestHit = hit;
            best = hit.distance;
        }
        ++i;
    }
}

bool Physics::CircularCast(engine::Vector3 center, engine::Vector3 axis, float radius, engine::Vector3 startDirection,
                           float angle, std::int32_t rayNumber, engine::RaycastHit& hitInfo, std::int32_t layerMask,
                           engine::QueryTriggerInteraction queryTriggerInteraction) {
    return BriskKit::PhysicsExtensions::CircularCast(center, axis, radius, startDirection, angle, rayNumber, hitInfo,
                                                     layerMask, queryTriggerInteraction);
}

// Both spans cover the whole buffer, including entries beyond the last query's count, and stay
// valid only until a later validation resizes the scratch state.
std::span<engine::Collider* const> Physics::ValidateMovementColliders() { return scratch().validateMovementColliders; }
std::span<const engine::RaycastHit> Physics::ValidateRaycastHits() { return scratch().validateRaycastHits; }
engine::Vector3 Physics::ValidateMovementRemainingMovementDirection() { return scratch().validateMovementRemainingMovementDirection; }
float Physics::ValidateMovementRemainingMovementMagnitude() { return scratch().validateMovementRemainingMovementMagnitude; }
engine::Vector3 Physics::ValidateMovementOverlapNormal() { return scratch().validateMovementOverlapNormal; }
float Physics::ValidateMovementOverlapDistance() { return scratch().validateMovementOverlapDistance; }

}  // namespace BriskEngines
