#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsId.h"
#include "engine/physics/internal/Dispatcher.h"
#include "engine/physics/internal/MoveFlags.h"
#include "engine/physics/internal/Queries.h"
#include "engine/physics/internal/Solver.h"

namespace engine {
class Collider;
class Component;
class Rigidbody;
class SceneObject;
}

namespace engine::physics {

btVector3 ToBullet(const Vector3& v);
btQuaternion ToBullet(const Quaternion& q);
Vector3 FromBullet(const btVector3& v);
Quaternion FromBullet(const btQuaternion& q);

/// What a collision object stands for, kept in its second user index (the first is its slot).
constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;
/// A component's physics layer: its scene object's.
int LayerOf(const Component& component);

/// A collider in the world: its shape at world scale and, when it is not part of a body's compound
/// (static or trigger), its own collision object.
struct ColliderEntry {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;                  ///< the body it is part of, or null when static
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  ///< null while part of a body's compound
    Vector3 scale;                              ///< lossy scale the shape was built for
    Vector3 position;                           ///< pose last written to `object`
    Quaternion rotation;
    int childIndex = -1;                        ///< index in the body's compound, −1 when standalone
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
    bool partsApart = false;  ///< some part sits on a transform of its own (below the body's)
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

/// The Bullet world behind the facade: tables of colliders and bodies, syncing them with their
/// transforms, and the step; the queries asked of it are `Queries`. One per engine state, made on
/// first use. Every registered collider and body has a move flag on its transform
/// (`Transform::AddMoveFlag`): only flagged ones are synced, so what stands still costs no work.
class World {
public:
    World();
    ~World();
    static World& Get();
    static World* IfExists();
    static void Destroy();

    /// Adds the component (again its current id when it is in already); it keeps the id it gets.
    Id Register(Collider& collider);
    /// Takes the component out; its id then finds nothing.
    void Unregister(const Collider& collider);
    Id Register(Rigidbody& rigidbody);
    void Unregister(const Rigidbody& rigidbody);
    /// Makes room, while a tree is built switched off, for what registering its colliders and
    /// bodies will take when it wakes: Bullet's blocks, table slots and list capacity, so that the
    /// frame of play that wakes it allocates nothing for its physics.
    void Reserve(const SceneObject& root);
    /// A collider's shape or a body's make-up changed: rebuilt before the next step or query.
    void ShapeChanged(Collider& collider);
    void BodyChanged(Rigidbody& rigidbody);
    /// Colliders may have gained or lost a body (a body came or went, a parent changed).
    void MembershipChanged() { membershipDirty_ = true; }

    /// The component's entry, or null when it is not in this world.
    BodyEntry* Body(const Rigidbody& rigidbody);
    ColliderEntry* Entry(const Collider& collider);
    /// The body a registered collider is part of, or null (static, or not registered).
    Rigidbody* BodyOf(const Collider& collider);

    void Step(float deltaTime);
    void SyncTransforms();
    void ApplyBodySettings(BodyEntry& entry);

    btVector3 gravity() const { return dynamics_->getGravity(); }
    void SetGravity(const Vector3& gravity) { dynamics_->setGravity(ToBullet(gravity)); }
    /// Queries sync every transform first (slow in big scenes); otherwise only objects added since
    /// the last step are synced, the rest are where the last step or `SyncTransforms` left them.
    bool autoSyncTransforms = false;
    std::int32_t layerMasks[32];
    void RefreshFilters();

    Queries& queries() { return queries_; }
    /// The collider a query result names: a standalone object's collider, or a compound child.
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    /// What the queries read: shapes rebuilt where they changed, and objects synced as the sync
    /// rule says (`autoSyncTransforms`).
    void Prepare();
    void SyncForQuery();
    btCollisionWorld& dynamics() { return *dynamics_; }
    const btDbvtBroadphase& broadphase() const { return broadphase_; }
    /// A new shape for the collider at its object's world scale, which it stores in `scale`.
    std::unique_ptr<btCollisionShape> ShapeFor(const Collider& collider, Vector3& scale) const;

private:
    void ResolveMembership();
    void RebuildBody(BodyEntry& entry);
    void RemoveStandalone(ColliderEntry& entry);
    void AddStandalone(ColliderEntry& entry);
    void SyncStandalone(ColliderEntry& entry, bool updateAabb);
    void SyncBodyFromTransform(BodyEntry& entry);
    /// A body whose transform moved (teleport, parts compared), or only its parts that moved.
    void SyncBody(BodyEntry& entry);
    /// Parts moved inside their body; all of them when `bodyMoved`, else the flagged ones.
    void SyncChildren(BodyEntry& entry, bool bodyMoved);
    int SlotOf(const ColliderEntry& entry) const { return int(&entry - colliders_.data()); }
    int SlotOf(const BodyEntry& entry) const { return int(&entry - bodies_.data()); }
    void WriteBack(BodyEntry& entry);
    btTransform ColliderPose(const Collider& collider) const;

    btDefaultCollisionConfiguration configuration_;
    /// A sphere against a box gets Bullet's closed-form contact instead of the default GJK/EPA.
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_, boxSphere_;
    Dispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    Solver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    Queries queries_;

    std::vector<ColliderEntry> colliders_;
    std::vector<int> freeColliders_;
    std::vector<BodyEntry> bodies_;
    std::vector<int> freeBodies_;
    /// Move flags by slot, raised by the transforms.
    MoveFlags colliderMoved_;
    MoveFlags bodyMoved_;
    /// `SceneObject::layerChanges()` when the filters were last compared with the layers.
    std::uint64_t layersSeen_ = 0;
    std::vector<std::unique_ptr<btCollisionShape>> pendingShapes_;
    /// Slots registered since the last step: queries sync them, so new objects are seen where placed.
    std::vector<int> recentColliders_;
    std::vector<int> recentBodies_;
    bool membershipDirty_ = false;
    bool shapesDirty_ = false;
    bool bodiesDirty_ = false;  ///< some body's `dirty` is set
    bool reserved_ = false;         ///< `Reserve` made room for the steps
    bool outgrewReported_ = false;  ///< a step that allocated anyway was logged
};

}  // namespace engine::physics
