#pragma once
#include <cstdint>
#include <limits>
#include <span>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Queries against the physics world and its global settings. Layer masks have one bit per layer
/// 0–31. Queries never allocate: they write into the caller's buffer and report at most its length
/// (keeping the nearest hits when more are found).
class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr std::int32_t AllLayers = -1;
    /// Every layer except 2 ("Ignore Raycast").
    static constexpr std::int32_t DefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// What `QueryTriggerInteraction::UseGlobal` means: whether triggers are hit (true by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// Whether bodies on layers `a` and `b` pass through each other (queries ignore this).
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// The layers that layer `layer` collides with, one bit each.
    static std::int32_t GetLayerCollisionMask(int layer);

    /// Writes the current transforms of static colliders and bodies into the world now.
    static void SyncTransforms();
    /// With it on, every query syncs all transforms first. Off (the default), queries see colliders
    /// and bodies where the last physics step or `SyncTransforms` put them, except for those enabled
    /// since the last step, which are seen where their transforms are now.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);

    /// The first collider hit by the ray within `maxDistance`.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::int32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first collider hit on the segment from `start` to `end`.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::int32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Every collider a sphere touches when swept from `origin` along `direction` for `maxDistance`,
    /// nearest first, one hit per collider; colliders overlapping the start come first with distance 0.
    static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                  std::span<RaycastHit> results, float maxDistance = kInfinity,
                                  std::int32_t layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The same for a capsule whose cap centres are `point1` and `point2`.
    static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                   const Vector3& direction, std::span<RaycastHit> results,
                                   float maxDistance = kInfinity, std::int32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Colliders touching or inside the sphere.
    static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                     std::int32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders touching or inside the capsule with cap centres `point0` and `point1`.
    static int OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                      std::span<Collider*> results, std::int32_t layerMask = AllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Whether `colliderA` placed at (`positionA`, `rotationA`) and `colliderB` at (`positionB`,
    /// `rotationB`) intersect; if so `direction` (unit) and `distance` give the smallest move of A
    /// that separates them. Each collider keeps its own centre and scale; the poses replace those of
    /// their transforms.
    static bool ComputePenetration(const Collider& colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                   const Collider& colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                   Vector3& direction, float& distance);
};

}  // namespace engine
