#pragma once
#include <cstdint>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class CapsuleCollider;
class Collider;
class SphereCollider;
class Transform;
}

namespace BriskEngines {

/// Collision queries for colliders moved by code rather than simulated: given a pose and a wanted
/// movement, they find a position where a sphere or capsule does not intersect the level, pushing it
/// out of whatever it would end up inside. They share static scratch buffers sized once from
/// `Setting::Shared()` on first use, so they never allocate afterwards and must not be nested.
class Physics {
public:
    /// Moves `transientPosition` by `movement` and pushes the sphere out of every collider of
    /// `layerMask` it would end inside at the end position, in at most `iteration` passes (0 or less:
    /// the setting's default). The sweep along the movement only gathers candidate colliders: a thin
    /// wall the whole movement jumps over does not block it. True with `transientPosition` set to the
    /// validated position; false (position untouched) when the last pass still overlaps something.
    static bool SphereValidateMovement(engine::Vector3& transientPosition, engine::Quaternion transientRotation,
                                       engine::Vector3 movement, const engine::SphereCollider& sphereCollider,
                                       std::int32_t layerMask, engine::QueryTriggerInteraction queryTriggerInteraction,
                                       std::int32_t iteration);

    /// The same validation for a capsule whose pivot is at its feet: its sphere centres are the pose
    /// plus up × radius and up × (height − 2 × radius), turned by `transientRotation`.
    static bool CapsuleValidateMovement(engine::Vector3& transientPosition, engine::Quaternion transientRotation,
                                        engine::Vector3 movement, const engine::CapsuleCollider& capsuleCollider,
                                        std::int32_t layerMask, engine::QueryTriggerInteraction queryTriggerInteraction,
                                        std::int32_t iteration);

    /// The displacement and the local turn a child needs to follow its parent since the parent stood
    /// at `parentPosition` / `parentRotation` (the parent's current pose is read from its transform).
    static void MovementFromParent(const engine::Transform& childTransform, const engine::Transform& parentTransform,
                                   engine::Vector3 parentPosition, engine::Quaternion parentRotation,
                                   engine::Vector3& childMovementPosition, engine::Quaternion& childMovementRotation);

    /// Cleans the first `numberHit` hits of a sweep: drops hits at distance 0 or less (initial
    /// overlaps; the last hit takes the dropped one's slot), backs the others off by the setting's
    /// `SearchProbingBackstepDistance`, and picks the nearest as `closestHit` (an empty record when
    /// none is left). A count beyond the buffer is cut to the buffer with an error in the log.
    static void FilterHit(std::int32_t& numberHit, engine::RaycastHit& closestHit, std::span<engine::RaycastHit> raycastHits);

    /// Probes an arc with line casts; see `BriskKit::PhysicsExtensions::CircularCast`.
    static bool CircularCast(engine::Vector3 center, engine::Vector3 axis, float radius, engine::Vector3 startDirection,
                             float angle, std::int32_t rayNumber, engine::RaycastHit& hitInfo, std::int32_t layerMask,
                             engine::QueryTriggerInteraction queryTriggerInteraction);

    /// Scratch state of the last validation, for callers and diagnostics. The buffers hold the
    /// results of the last final overlap test and the last sweep.
    static std::span<engine::Collider* const> ValidateMovementColliders();
    static std::span<const engine::RaycastHit> ValidateRaycastHits();
    /// Unit direction of the movement being validated (zero for a zero movement) and its length.
    static engine::Vector3 ValidateMovementRemainingMovementDirection();
    static float ValidateMovementRemainingMovementMagnitude();
    /// Push-out direction and distance of the last penetration found.
    static engine::Vector3 ValidateMovementOverlapNormal();
    static float ValidateMovementOverlapDistance();
};

}  // namespace BriskEngines
