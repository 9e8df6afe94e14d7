#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
class Rigidbody;
}

namespace engine::physics {

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

/// A collider in the world: its shape at world scale and, when it is not part of a body's compound
/// (static or trigger), its own collision object.
struct ColliderEntry {
    Collider* collider = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  ///< null while part of a body's compound
    Vector3 scale;                              ///< lossy scale the shape was built for
    Vector3 position;                           ///< pose last written to `object`
    Quaternion rotation;
    int childIndex = -1;                        ///< index in the body's compound, −1 when standalone
    std::uint64_t worldVersion = 0;             ///< the transform's world version at the last sync
    Vector3 center;                             ///< the collider's centre at the last sync (of its
                                                ///< pose, or of its place in its body)
    bool shapeDirty = false;                    ///< a dimension changed: rebuild before next use
};

/// A rigid body in the world: the Bullet body over a compound of its colliders.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> children;  ///< compound child index → collider
    Vector3 position;                 ///< pose last read from or written to the transform
    Quaternion rotation;
    bool hasMoveTarget = false;
    Vector3 moveTarget;
    bool hasRotateTarget = false;
    Quaternion rotateTarget;
    bool inWorld = false;
    bool dirty = false;  ///< its set of colliders changed: rebuild the compound before next use
    std::uint64_t childrenSyncedAt = 0;  ///< the transform's world version when its parts were last compared
    /// Where Bullet's body sits in the transform's frame. A body with one collider is that
    /// collider's shape itself, placed at the collider's pose (so it turns about the shape's
    /// centre, and no compound is walked per contact); otherwise identity.
    btTransform shapeOffset = btTransform::getIdentity();
    btTransform shapeOffsetInverse = btTransform::getIdentity();

    /// Bullet's pose for the transform pose (`position`, `rotation`).
    btTransform BulletPose(const Vector3& p, const Quaternion& r) const {
        return btTransform(ToBullet(r), ToBullet(p)) * shapeOffset;
    }
    /// The transform pose Bullet's body stands for now.
    btTransform TransformPose() const { return body->getWorldTransform() * shapeOffsetInverse; }
};

/// The Bullet world behind the facade: tables of colliders and bodies, syncing with transforms,
/// the step and the queries. One per engine state, made on first use.
class World {
public:
    World();
    ~World();
    static World& Get();
    static World* IfExists();
    static void Destroy();

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& rigidbody);
    void Unregister(Rigidbody& rigidbody);
    /// A collider's shape or a body's make-up changed: rebuilt before the next step or query.
    void ShapeChanged(Collider& collider);
    void BodyChanged(Rigidbody& rigidbody);
    /// Colliders may have gained or lost a body (a body came or went, a parent changed).
    void MembershipChanged() { membershipDirty_ = true; }

    BodyEntry* Body(const Rigidbody& rigidbody);
    ColliderEntry* Entry(const Collider& collider);

    void Step(float deltaTime);
    void SyncTransforms();
    void ApplyBodySettings(BodyEntry& entry);

    btVector3 gravity() const { return dynamics_->getGravity(); }
    void SetGravity(const Vector3& gravity) { dynamics_->setGravity(ToBullet(gravity)); }
    bool queriesHitTriggers = true;
    /// Queries sync every transform first (slow in big scenes); otherwise only objects added since
    /// the last step are synced, the rest are where the last step or `SyncTransforms` left them.
    bool autoSyncTransforms = false;
    std::int32_t layerMasks[32];
    void RefreshFilters();

    bool Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit, std::int32_t layerMask,
                 QueryTriggerInteraction triggers);
    int ShapeCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float distance,
                  std::span<RaycastHit> results, std::int32_t layerMask, QueryTriggerInteraction triggers);
    int Overlap(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                std::int32_t layerMask, QueryTriggerInteraction triggers);
    bool Penetration(const Collider& a, const btTransform& poseA, const Collider& b, const btTransform& poseB,
                     Vector3& direction, float& distance);

    /// The collider a query result names: a standalone object's collider, or a compound child.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    /// Whether a query with this mask and trigger mode reports the collider.
    bool Accepts(const Collider& collider, std::int32_t layerMask, QueryTriggerInteraction triggers) const;

private:
    void Prepare();
    void SyncForQuery();
    void ResolveMembership();
    void RebuildBody(BodyEntry& entry);
    void RemoveStandalone(ColliderEntry& entry);
    void AddStandalone(ColliderEntry& entry);
    void SyncStandalone(ColliderEntry& entry, bool updateAabb);
    void SyncBodyFromTransform(BodyEntry& entry);
    void SyncChildren(BodyEntry& entry);
    int Touching(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                 std::int32_t layerMask, QueryTriggerInteraction triggers);
    void WriteBack(BodyEntry& entry);
    /// Collision objects whose broadphase box touches [min, max], without allocating.
    void CollectCandidates(const btVector3& min, const btVector3& max);
    std::unique_ptr<btCollisionShape> ShapeFor(const Collider& collider, Vector3& scale) const;
    btTransform ColliderPose(const Collider& collider) const;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    std::vector<const btDbvtNode*> treeStack_;
    std::vector<const btCollisionObject*> candidates_;
    /// Colliders a shape cast starts in; more than this many are not reported as initial overlaps.
    static constexpr int kOverlapScratch = 256;
    std::vector<Collider*> overlapScratch_;
    std::vector<std::unique_ptr<btCollisionShape>> pendingShapes_;
    /// Slots registered since the last step: queries sync them, so new objects are seen where placed.
    std::vector<int> recentColliders_;
    std::vector<int> recentBodies_;
    bool membershipDirty_ = false;
    bool shapesDirty_ = false;
};

}  // namespace engine::physics
