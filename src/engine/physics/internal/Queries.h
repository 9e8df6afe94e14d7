#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}

namespace engine::physics {

class World;

/// The questions asked of the world: rays, sweeps, overlaps and penetration. Each first brings the
/// world's objects up to date as the world's sync rule says, then reads Bullet without allocating.
class Queries {
public:
    explicit Queries(World& world);

    /// Whether queries that follow the global setting report triggers.
    bool queriesHitTriggers = true;

    bool Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit, std::int32_t layerMask,
                 QueryTriggerInteraction triggers);
    int ShapeCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float distance,
                  std::span<RaycastHit> results, std::int32_t layerMask, QueryTriggerInteraction triggers);
    int Overlap(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                std::int32_t layerMask, QueryTriggerInteraction triggers);
    bool Penetration(const Collider& a, const btTransform& poseA, const Collider& b, const btTransform& poseB,
                     Vector3& direction, float& distance);

    /// Whether a query with this mask and trigger mode reports the collider.
    bool Accepts(const Collider& collider, std::int32_t layerMask, QueryTriggerInteraction triggers) const;
    /// The world the queries read (their result callbacks name colliders through it).
    const World& world() const { return world_; }

private:
    /// The colliders among the collected candidates whose broadphase box meets `box` that the shape
    /// at `pose` touches.
    int Touching(btCollisionShape& shape, const btTransform& pose, const btDbvtVolume& box,
                 std::span<Collider*> results, std::int32_t layerMask, QueryTriggerInteraction triggers);
    /// Broadphase leaves whose box touches [min, max], in the trees' walking order, without allocating.
    void CollectCandidates(const btVector3& min, const btVector3& max);
    /// Bullet's `convexSweepTest` from `from` to `to`, over the collected candidates instead of a
    /// walk of its own (the candidates must cover the sweep's box).
    void SweepCandidates(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                         btCollisionWorld::ConvexResultCallback& collector) const;

    World& world_;
    std::vector<const btDbvtNode*> treeStack_;
    std::vector<const btDbvtNode*> candidates_;
    /// Colliders a shape cast starts in; more than this many are not reported as initial overlaps.
    static constexpr int kOverlapScratch = 256;
    std::vector<Collider*> overlapScratch_;
    /// Objects of one collider each that the last `Touching` found touching: a sweep from there
    /// skips them.
    std::vector<const btCollisionObject*> startedIn_;
    /// The two shapes of a Bullet pair test (the query's own in `Touching`, both in `Penetration`),
    /// placed anew by each call that needs them; their shapes are only read during that call.
    btCollisionObject pairA_;
    btCollisionObject pairB_;
};

}  // namespace engine::physics
