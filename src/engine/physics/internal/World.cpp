#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMemory.h"

namespace engine::physics {
namespace {

/// Bullet's memory hooks are in place before anything of Bullet's is made.
[[maybe_unused]] const bool bulletMemoryInstalled = (InstallBulletMemory(), true);

/// A pose change smaller than this is rounding from the transform round trip, not a move.
constexpr float kPoseEpsilon = 1e-6f;

// The pointer starts out empty, so the world is built by the first Get and can be built again
// after Destroy.
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// q and -q are the same rotation, so the absolute dot product is compared. Distances are compared
// squared: a shift of 5e-7 gives 2.5e-13, within 1e-12, and counts as the same pose, while a shift
// of 2e-6 counts as a move.
bool SamePose(const Vector3& p, const Quaternion& r, const Vector3& q, const Quaternion& s) {
    return (p - q).sqrMagnitude() <= kPoseEpsilon * kPoseEpsilon && std::fabs(Quaternion::Dot(r, s)) >= 1.0f - kPoseEpsilon;
}

btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

/// Bullet's world, except that a body asleep is not integrated. Bullet predicts the next pose of
/// every body that is not static, though a sleeping one has no velocity and its prediction only
/// repeats where it stands; in a long level most obstacles sleep out of reach, and that pass over
/// them was the largest cost of a still scene. Nothing else changes: a body woken by a contact
/// during a step is moved by the step's integration as before, and one woken before the step is
/// active when this runs.
class SleepAwareWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

/// Bullet's pair processing, except that a pair of which neither object can be pushed (static or
/// kinematic, both) gets no contact points: the solver never sees such a pair, and the wake-up it
/// would pass on falls on objects that cannot wake. The pair keeps its algorithm and manifold as
/// Bullet makes them, so the manifolds of every other pair stand in the same order as before; a
/// compound, whose child manifolds come and go with its contacts, goes through Bullet's own path,
/// and so does an algorithm that makes its manifold at its first contact test.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Bullet's own first test, ahead of its virtual call: most pairs are sleepers on the ground.
    if (!a->isActive() && !b->isActive()) return;
    if (pair.m_algorithm && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject() &&
        !a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
        static btManifoldArray manifolds;  // kept: its room stays from one pair to the next
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        if (manifolds.size() > 0) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The dispatcher hands every pair algorithm an element of one pool, sized by the default
// configuration for its own algorithms (the convex/convex one among them).
static_assert(sizeof(btSphereBoxCollisionAlgorithm) <= sizeof(btConvexConvexAlgorithm),
              "the sphere/box algorithm fits the dispatcher's algorithm pool");

/// Room made at load, per body there can be, for the contact points of a step (a row and a
/// friction row each in the solver).
constexpr int kContactsPerBody = 8;
/// Pairs of broadphase boxes that touch (each with at most one contact manifold), made room for
/// per object a woken tree brings.
constexpr int kPairsPerObject = 8;
/// Bullet's first size of the stack of node pairs in a broadphase tree's pair search.
constexpr int kPairSearchStack = 128;
/// Lists of pointers Bullet's island pass keeps from step to step and grows by doubling.
constexpr int kStepPointerLists = 6;

/// Room for `pairs` pairs in the broadphase's pair cache, whose list and hash table otherwise grow
/// when a woken tree's objects meet more neighbours than the cache has ever held. The cache sizes its
/// hash table with its list only as a pair is added, so the room is made by adding stand-in pairs
/// and taking them out again, newest first: the cache's real pairs keep their order.
void ReservePairs(btOverlappingPairCache& cache, btDispatcher& dispatcher, int pairs) {
    const int missing = pairs - cache.getOverlappingPairArray().capacity();
    if (missing <= 0) return;
    // Ids far above the broadphase's own, which count up from 1.
    constexpr int kStandInIds = 1 << 30;
    std::vector<btBroadphaseProxy> standIns(std::size_t(missing) + 1);
    for (std::size_t i = 0; i < standIns.size(); ++i) {
        standIns[i].m_uniqueId = kStandInIds + int(i);
        standIns[i].m_collisionFilterGroup = standIns[i].m_collisionFilterMask = -1;
    }
    for (std::size_t i = 1; i < standIns.size(); ++i) cache.addOverlappingPair(&standIns[0], &standIns[i]);
    for (std::size_t i = standIns.size() - 1; i > 0; --i) cache.removeOverlappingPair(&standIns[0], &standIns[i], &dispatcher);
}

/// A free slot of `table` and its move flag: a released one, or a new one at the end.
template <class Entry>
int TakeSlot(std::vector<Entry>& table, MoveFlags& flags, std::vector<int>& released) {
    if (released.empty()) {
        table.emplace_back();
        flags.Resize(table.size());
        return int(table.size()) - 1;
    }
    const int slot = released.back();
    released.pop_back();
    return slot;
}

/// Makes `count` new slots at the end of `table` ahead of their use. They go to the bottom of the
/// released stack, lowest on top, so they are taken only once every slot released before or after
/// is, in the order `TakeSlot` would have made them: slot numbers (and the table's walking order)
/// stay as they would be without the reserve. The stack gets room for every slot to be released.
template <class Entry>
void ReserveSlots(std::vector<Entry>& table, MoveFlags& flags, std::vector<int>& released, int count) {
    const int first = int(table.size());
    table.resize(table.size() + std::size_t(count));
    flags.Resize(table.size());
    released.reserve(table.size());
    released.insert(released.begin(), std::size_t(count), 0);
    for (int i = 0; i < count; ++i) released[std::size_t(i)] = first + count - 1 - i;
}

/// A body entry back to its defaults, keeping the room of its list of parts.
void ResetBody(BodyEntry& entry) {
    std::vector<Collider*> children = std::move(entry.children);
    children.clear();
    entry = BodyEntry{};
    entry.children = std::move(children);
}
}  // namespace

int LayerOf(const Component& component) { return component.sceneObject().layer(); }

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

World::World() : dispatcher_(&configuration_), queries_(*this) {
    dynamics_ = std::make_unique<SleepAwareWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    // Bullet refreshes the bounds of active bodies itself; everything else is refreshed here when
    // it moves (SyncStandalone, SyncBodyFromTransform, SyncChildren), not every object every step.
    dynamics_->setForceUpdateAllAabbs(false);
    dispatcher_.setNearCallback(&NearCallback);
    // The broadphase's pair search keeps a stack per tree, made at its first search (in a step) at
    // the size it starts every search with.
    for (btDbvt& tree : broadphase_.m_sets) tree.m_stkStack.reserve(kPairSearchStack);
    // Zombies' feet and the pusher are spheres, the ground and most obstacles margin-free boxes.
    // The default configuration leaves this pair to GJK (and EPA once the centre is inside the
    // box): iterative, several times the work, and no closer than the closed form. Queries keep
    // their own tables (closest points), so only the step's contacts change.
    boxSphere_.m_swapped = true;
    dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
    dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
    const PhysicsSettings& settings = PhysicsSettings::Current();
    SetGravity(settings.gravity);
    // An out-of-range value is reported by the settings' validation; the world stays usable.
    dynamics_->getSolverInfo().m_numIterations = std::clamp(settings.defaultSolverIterations, 1, 255);
    queries_.queriesHitTriggers = settings.queriesHitTriggers;
    for (int i = 0; i < 32; ++i) {
        std::int32_t row = 0;
        for (int j = 0; j < 32; ++j) {
            const auto bit = [&](int r, int c) {
                return r >= int(settings.layerCollisionMatrix.size()) ||
                       ((std::uint32_t(settings.layerCollisionMatrix[r]) >> c) & 1u) != 0;
            };
            if (bit(i, j) && bit(j, i)) row |= std::int32_t(1u << j);
        }
        layerMasks[i] = row;
    }
}

World::~World() {
    for (ColliderEntry& entry : colliders_) {
        if (!entry.collider) continue;
        entry.collider->transform().RemoveMoveFlag(&colliderMoved_[std::size_t(SlotOf(entry))]);
        if (entry.object) dynamics_->removeCollisionObject(entry.object.get());
    }
    for (BodyEntry& entry : bodies_) {
        if (!entry.rigidbody) continue;
        entry.rigidbody->transform().RemoveMoveFlag(&bodyMoved_[std::size_t(SlotOf(entry))]);
        if (entry.inWorld) dynamics_->removeRigidBody(entry.body.get());
    }
    dynamics_.reset();
}

World& World::Get() {
    auto& world = Instance();
    if (!world) world = std::make_unique<World>();
    return *world;
}

// Gives null before the first Get and after Destroy, and does not create a world.
World* World::IfExists() { return Instance().get(); }
void World::Destroy() { Instance().reset(); }

// The centre goes through the full transform, scale included, but the pose itself has no scale.
// Size is carried by the shape instead, which BuildShape makes for the lossy scale.
btTransform World::ColliderPose(const Collider& collider) const {
    const Transform& t = collider.transform();
    return Pose(t.TransformPoint(collider.center()), t.rotation());
}

// Also hands back the scale the shape was built for, so that SyncStandalone can tell when it is
// out of date.
std::unique_ptr<btCollisionShape> World::ShapeFor(const Collider& collider, Vector3& scale) const {
    scale = collider.transform().lossyScale();
    return collider.BuildShape(scale);
}

Id World::Register(Collider& collider) {
    if (Entry(collider)) return collider.physicsId();
    const int slot = TakeSlot(colliders_, colliderMoved_, freeColliders_);
    ColliderEntry& entry = colliders_[slot];
    entry.collider = &collider;
    entry.body = nullptr;
    collider.transform().AddMoveFlag(&colliderMoved_[std::size_t(slot)]);
    entry.shape = ShapeFor(collider, entry.scale);
    AddStandalone(entry);
    recentColliders_.push_back(slot);
    membershipDirty_ = true;
    return Id(slot);
}

void World::Unregister(const Collider& collider) {
    ColliderEntry* entry = Entry(collider);
    if (!entry) return;
    Rigidbody* owner = entry->body;
    entry->body = nullptr;
    // The body's compound must let go of the shape before it is freed.
    if (BodyEntry* body = owner ? Body(*owner) : nullptr; body && entry->childIndex >= 0) RebuildBody(*body);
    RemoveStandalone(*entry);
    collider.transform().RemoveMoveFlag(&colliderMoved_[std::size_t(SlotOf(*entry))]);
    entry->shape.reset();
    entry->collider = nullptr;
    entry->childIndex = -1;
    freeColliders_.push_back(collider.physicsId().slot_);
}

ColliderEntry* World::Entry(const Collider& collider) {
    const int slot = collider.physicsId().slot_;
    if (slot < 0 || slot >= int(colliders_.size()) || colliders_[slot].collider != &collider) return nullptr;
    return &colliders_[slot];
}

BodyEntry* World::Body(const Rigidbody& rigidbody) {
    const int slot = rigidbody.physicsId().slot_;
    if (slot < 0 || slot >= int(bodies_.size()) || bodies_[slot].rigidbody != &rigidbody) return nullptr;
    return &bodies_[slot];
}

Rigidbody* World::BodyOf(const Collider& collider) {
    const ColliderEntry* entry = Entry(collider);
    return entry ? entry->body : nullptr;
}

Id World::Register(Rigidbody& rigidbody) {
    if (Body(rigidbody)) return rigidbody.physicsId();
    const int slot = TakeSlot(bodies_, bodyMoved_, freeBodies_);
    BodyEntry& entry = bodies_[slot];
    ResetBody(entry);
    entry.rigidbody = &rigidbody;
    rigidbody.transform().AddMoveFlag(&bodyMoved_[std::size_t(slot)]);
    entry.compound = std::make_unique<btCompoundShape>();
    const Transform& t = rigidbody.transform();
    entry.position = t.position();
    entry.rotation = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, entry.compound.get());
    info.m_startWorldTransform = Pose(entry.position, entry.rotation);
    entry.body = std::make_unique<btRigidBody>(info);
    entry.body->setUserIndex(slot);
    entry.body->setUserIndex2(kBodyObject);
    recentBodies_.push_back(slot);
    membershipDirty_ = true;
    ApplyBodySettings(entry);
    return Id(slot);
}

void World::Unregister(const Rigidbody& rigidbody) {
    BodyEntry* entry = Body(rigidbody);
    if (!entry) return;
    if (entry->inWorld) dynamics_->removeRigidBody(entry->body.get());
    rigidbody.transform().RemoveMoveFlag(&bodyMoved_[std::size_t(SlotOf(*entry))]);
    for (ColliderEntry& collider : colliders_) {
        if (!collider.collider || collider.body != &rigidbody) continue;
        collider.body = nullptr;
        collider.childIndex = -1;
        AddStandalone(collider);
    }
    ResetBody(*entry);
    freeBodies_.push_back(rigidbody.physicsId().slot_);
    membershipDirty_ = true;
}

void World::Reserve(const SceneObject& root) {
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> rigidbodies;
    root.GetComponentsInChildren(colliders, true);
    root.GetComponentsInChildren(rigidbodies, true);
    if (colliders.empty() && rigidbodies.empty()) return;
    const int colliderCount = int(colliders.size());
    const int bodyCount = int(rigidbodies.size());
    BlockReserve blocks;
    // Waking registers each collider as an object of its own, with a proxy and up to two tree nodes
    // in the broadphase; the membership pass of the next step or query moves a body's parts into a
    // new compound (a tree node per part, an array of children), replacing the empty one its body
    // got at registration, one body after another.
    for (Collider* collider : colliders) {
        Vector3 scale;
        blocks.AddLike(ShapeFor(*collider, scale).get());
    }
    blocks.Add(sizeof(btCollisionObject), colliderCount);
    blocks.Add(sizeof(btDbvtProxy), colliderCount + bodyCount);
    blocks.Add(sizeof(btDbvtNode), 4 * colliderCount + 2 * bodyCount);
    blocks.Add(sizeof(btRigidBody), bodyCount);
    blocks.Add(sizeof(btCompoundShape), bodyCount + 1);
    blocks.Add(sizeof(btDbvt), bodyCount + 1);
    std::size_t mostParts = 0;
    for (const Rigidbody* rigidbody : rigidbodies) {
        std::size_t parts = 0;
        for (const Collider* collider : colliders)
            parts += collider->sceneObject().GetComponentInParent<Rigidbody>(true) == rigidbody;
        mostParts = std::max(mostParts, parts);
        // The compound's child array grows by doubling: each size on the way is taken once.
        for (std::size_t capacity = 1; parts > 0; capacity *= 2) {
            blocks.Add(capacity * sizeof(btCompoundShapeChild));
            if (capacity >= parts) break;
        }
    }
    btOverlappingPairCache& pairs = *broadphase_.getOverlappingPairCache();
    const int mostPairs = pairs.getNumOverlappingPairs() + kPairsPerObject * (colliderCount + bodyCount);
    // The island pass's lists of pointers (its bodies and manifolds, and the solver batch's) grow
    // by doubling at a step busier than any before; each size on the way is kept ready.
    for (std::size_t capacity = 1; capacity < 2 * std::size_t(mostPairs); capacity *= 2)
        blocks.Add(capacity * sizeof(void*), kStepPointerLists);
    blocks.Fill();

    ReserveSlots(colliders_, colliderMoved_, freeColliders_, colliderCount);
    const std::size_t firstBody = bodies_.size();
    ReserveSlots(bodies_, bodyMoved_, freeBodies_, bodyCount);
    for (std::size_t i = firstBody; i < bodies_.size(); ++i) bodies_[i].children.reserve(mostParts);
    recentColliders_.reserve(recentColliders_.size() + colliders.size());
    recentBodies_.reserve(recentBodies_.size() + rigidbodies.size());
    auto& objects = dynamics_->getCollisionObjectArray();
    objects.reserve(objects.size() + colliderCount + bodyCount);
    auto& moving = dynamics_->getNonStaticRigidBodies();
    moving.reserve(moving.size() + bodyCount);
    // A step's own room, for the busiest step the level can have: every body awake and in contact
    // (the table's size counts every body there can be at once).
    const int mostBodies = int(bodies_.size());
    solver_.Reserve(mostBodies, kContactsPerBody * mostBodies);
    dispatcher_.Reserve(mostPairs);
    ReservePairs(pairs, dispatcher_, mostPairs);
    btUnionFind& islands = dynamics_->getSimulationIslandManager()->getUnionFind();
    if (islands.getNumElements() < objects.capacity()) islands.allocate(objects.capacity());
    reserved_ = true;
}

void World::ShapeChanged(Collider& collider) {
    if (ColliderEntry* entry = Entry(collider)) {
        entry->shapeDirty = true;
        shapesDirty_ = true;
        colliderMoved_[std::size_t(SlotOf(*entry))] = 1;  // a new centre places it anew
    }
}

// Unlike shape changes, settings take effect at once. The body is taken out of the world and put
// back, which also wakes a dynamic one.
void World::BodyChanged(Rigidbody& rigidbody) {
    if (BodyEntry* entry = Body(rigidbody)) ApplyBodySettings(*entry);
}

Collider* World::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const int slot = object->getUserIndex();
    if (object->getUserIndex2() == kColliderObject)
        return slot >= 0 && slot < int(colliders_.size()) ? colliders_[slot].collider : nullptr;
    if (slot < 0 || slot >= int(bodies_.size())) return nullptr;
    const BodyEntry& body = bodies_[slot];
    // Bullet gives no child index when the body uses its collider's shape directly. A shape
    // pointer other than the compound's identifies that case, and the single child is the answer.
    if (body.body && body.body->getCollisionShape() != body.compound.get())
        return body.children.empty() ? nullptr : body.children[0];  // a lone collider without compound
    return childIndex >= 0 && childIndex < int(body.children.size()) ? body.children[childIndex] : nullptr;
}

void World::AddStandalone(ColliderEntry& entry) {
    if (entry.object) return;
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserIndex(SlotOf(entry));
    entry.object->setUserIndex2(kColliderObject);
    const btTransform pose = ColliderPose(*entry.collider);
    entry.object->setWorldTransform(pose);
    entry.position = FromBullet(pose.getOrigin());
    entry.rotation = FromBullet(pose.getRotation());
    if (entry.collider->isTrigger()) entry.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A collider without a body is static: marked asleep, as Bullet marks its static bodies, so a
    // body resting on it costs nothing once the body sleeps too (a pair of sleepers is skipped).
    entry.object->setActivationState(ISLAND_SLEEPING);
    const int layer = LayerOf(*entry.collider) & 31;
    // Triggers take part in no contact pairs: only queries find them.
    dynamics_->addCollisionObject(entry.object.get(), int(1u << layer),
                                  entry.collider->isTrigger() ? 0 : layerMasks[layer]);
}

// Having no object also marks a collider as a compound part: RebuildBody adopts just those owned
// colliders whose object is gone.
void World::RemoveStandalone(ColliderEntry& entry) {
    if (!entry.object) return;
    dynamics_->removeCollisionObject(entry.object.get());
    entry.object.reset();
}

void World::ResolveMembership() {
    membershipDirty_ = false;
    for (ColliderEntry& entry : colliders_) {
        Collider* collider = entry.collider;
        if (!collider) continue;
        Rigidbody* body = collider->sceneObject().GetComponentInParent<Rigidbody>(true);
        if (body && !Body(*body)) body = nullptr;
        if (body == entry.body) continue;
        if (entry.body)
            if (BodyEntry* old = Body(*entry.body)) old->dirty = bodiesDirty_ = true;
        entry.body = body;
        const bool compoundChild = body && !collider->isTrigger() && !dynamic_cast<MeshCollider*>(collider);
        if (compoundChild) {
            RemoveStandalone(entry);
            Body(*body)->dirty = bodiesDirty_ = true;
        } else {
            entry.childIndex = -1;
            AddStandalone(entry);
        }
    }
}

void World::RebuildBody(BodyEntry& entry) {
    entry.dirty = false;
    entry.partsApart = false;
    if (entry.inWorld) {
        dynamics_->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
    // The children are placed relative to where the body's transform is now.
    const Transform& t = entry.rigidbody->transform();
    entry.position = t.position();
    entry.rotation = t.rotation();
    const btTransform bodyPose = Pose(entry.position, entry.rotation);
    // The compound is emptied and filled again, so that a rebuild (a part resized, added or gone)
    // allocates nothing; emptied, it stands as a new one would.
    btCompoundShape* compound = entry.compound.get();
    while (compound->getNumChildShapes() > 0) compound->removeChildShapeByIndex(compound->getNumChildShapes() - 1);
    entry.children.clear();
    const btTransform inverseBody = bodyPose.inverse();
    for (ColliderEntry& collider : colliders_) {
        if (!collider.collider || collider.body != entry.rigidbody || collider.object) continue;
        collider.childIndex = int(entry.children.size());
        entry.children.push_back(collider.collider);
        entry.partsApart |= &collider.collider->transform() != &t;
        compound->addChildShape(inverseBody * ColliderPose(*collider.collider), collider.shape.get());
    }
    // A lone collider is the body's shape itself, at its own pose: no compound to walk per contact.
    const bool lone = compound->getNumChildShapes() == 1;
    entry.shapeOffset = lone ? compound->getChildTransform(0) : btTransform::getIdentity();
    entry.shapeOffsetInverse = entry.shapeOffset.inverse();
    entry.body->setCollisionShape(lone ? compound->getChildShape(0) : compound);
    const btTransform pose = entry.BulletPose(entry.position, entry.rotation);
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
    ApplyBodySettings(entry);
}

void World::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& rb = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    // Bullet sorts bodies into static and moving ones and reads the filter bits when a body is
    // added, so changes to either need a removal and a new add.
    if (entry.inWorld) dynamics_->removeRigidBody(&body);
    entry.inWorld = false;
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet passes over sleeping bodies when it works out kinematic velocities, so a
        // kinematic body is kept from falling asleep.
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // Without colliders the inertia stays zero, which Bullet treats as a body that torque
        // cannot turn.
        if (entry.compound->getNumChildShapes() > 0) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // A plain setActivationState does not replace DISABLE_DEACTIVATION, so a body that was
        // kinematic could not sleep again. Forcing the state also wakes the body for its new
        // settings.
        body.forceActivationState(ACTIVE_TAG);
    }
    // The world-space inertia depends on the mass properties just set and on the current rotation,
    // so RebuildBody sets the pose before it calls this method.
    body.updateInertiaTensor();
    // Drag as a per-second fraction of speed lost, close to v /= 1 + drag × dt for small steps.
    body.setDamping(btScalar(1 - std::exp(-std::max(0.0f, rb.drag()))), btScalar(1 - std::exp(-std::max(0.0f, rb.angularDrag()))));
    const std::int32_t c = rb.constraints();
    // A factor of 0 cancels movement along that axis. Constraints 10, which is FreezePositionX (2)
    // plus FreezePositionZ (8), give (0, 1, 0).
    body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (rb.useGravity()) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The settings above are applied even when the body stays out of the world, so turning
    // detection on later only needs another pass through here.
    if (!rb.detectCollisions()) return;
    const int layer = LayerOf(rb) & 31;
    dynamics_->addRigidBody(&body, int(1u << layer), layerMasks[layer]);
    // With the flag set, Bullet leaves the body's gravity untouched when adding it, so a value
    // from an earlier add would go on pulling. It is cleared by hand.
    if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
    entry.inWorld = true;
}

void World::Prepare() {
    if (membershipDirty_) ResolveMembership();
    if (shapesDirty_) {
        shapesDirty_ = false;
        for (ColliderEntry& entry : colliders_) {
            if (!entry.collider || !entry.shapeDirty) continue;
            entry.shapeDirty = false;
            // A new radius or size (the pusher's, at every start of play) is set on the shape it has.
            const Vector3 scale = entry.collider->transform().lossyScale();
            if (entry.collider->ResizeShape(*entry.shape, scale)) {
                entry.scale = scale;
                if (entry.object) dynamics_->updateSingleAabb(entry.object.get());
                else if (BodyEntry* body = entry.body ? Body(*entry.body) : nullptr) body->dirty = bodiesDirty_ = true;
                continue;
            }
            auto shape = ShapeFor(*entry.collider, entry.scale);
            if (entry.object) entry.object->setCollisionShape(shape.get());
            else if (BodyEntry* body = entry.body ? Body(*entry.body) : nullptr) body->dirty = bodiesDirty_ = true;
            pendingShapes_.push_back(std::move(entry.shape));  // freed once no compound names it
            entry.shape = std::move(shape);
            if (entry.object) dynamics_->updateSingleAabb(entry.object.get());
        }
        for (BodyEntry& entry : bodies_)
            if (entry.rigidbody && entry.dirty) RebuildBody(entry);
        pendingShapes_.clear();
    }
    if (!bodiesDirty_) return;
    bodiesDirty_ = false;
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && entry.dirty) RebuildBody(entry);
}

void World::SyncStandalone(ColliderEntry& entry, bool updateAabb) {
    // Most colliders stand still: one that neither moved nor got a new centre needs no work at all.
    std::uint8_t& flag = colliderMoved_[std::size_t(SlotOf(entry))];
    if (!flag) return;
    flag = 0;
    const Transform& t = entry.collider->transform();
    t.localToWorldMatrix();  // clean again, so that its next move raises the flag
    const Vector3 scale = t.lossyScale();
    const bool resized = !(scale == entry.scale);
    if (resized) {
        if (!entry.collider->ResizeShape(*entry.shape, scale)) {
            entry.shape = entry.collider->BuildShape(scale);
            entry.object->setCollisionShape(entry.shape.get());
        }
        entry.scale = scale;
    }
    const Vector3 position = t.TransformPoint(entry.collider->center());
    const Quaternion rotation = t.rotation();
    const bool moved = !SamePose(position, rotation, entry.position, entry.rotation);
    if (moved) {
        entry.position = position;
        entry.rotation = rotation;
        entry.object->setWorldTransform(Pose(position, rotation));
    }
    // A shape resized where it stands needs its broadphase box again as much as a moved one.
    if ((moved || resized) && updateAabb) dynamics_->updateSingleAabb(entry.object.get());
}

void World::SyncBodyFromTransform(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    // A target for one part of the pose leaves the other where it was: MovePosition alone keeps
    // the current rotation. The entry's own pose stays at the start of the move until WriteBack.
    if (entry.hasMoveTarget || entry.hasRotateTarget) {
        // A swept kinematic move: only the target pose is set, Bullet derives the velocity.
        const Vector3 position = entry.hasMoveTarget ? entry.moveTarget : entry.position;
        const Quaternion rotation = entry.hasRotateTarget ? entry.rotateTarget : entry.rotation;
        body.setWorldTransform(entry.BulletPose(position, rotation));
        return;
    }
    const Transform& t = entry.rigidbody->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (SamePose(position, rotation, entry.position, entry.rotation)) return;
    entry.position = position;
    entry.rotation = rotation;
    body.setWorldTransform(entry.BulletPose(position, rotation));
    // A dynamic body is teleported: matching the interpolation pose hides the jump, and the body
    // is woken because its old support may be gone. A kinematic body keeps its old interpolation
    // pose, so Bullet sees the change as motion.
    if (!entry.rigidbody->isKinematic()) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    if (entry.inWorld) dynamics_->updateSingleAabb(&body);
}

void World::SyncTransforms() {
    Prepare();
    colliderMoved_.ForEachRaised([&](std::size_t slot) {
        if (ColliderEntry& entry = colliders_[slot]; entry.collider && entry.object) SyncStandalone(entry, true);
    });
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody) SyncBody(entry);
    // Filters follow the layers, which seldom change.
    if (layersSeen_ != SceneObject::layerChanges()) RefreshFilters();
}

void World::SyncBody(BodyEntry& entry) {
    std::uint8_t& moved = bodyMoved_[std::size_t(SlotOf(entry))];
    if (!moved) {
        if (entry.partsApart) SyncChildren(entry, false);
        return;
    }
    moved = 0;
    entry.rigidbody->transform().localToWorldMatrix();  // clean again, so that its next move raises the flag
    if (!entry.hasMoveTarget && !entry.hasRotateTarget) SyncBodyFromTransform(entry);
    SyncChildren(entry, true);
}

void World::SyncChildren(BodyEntry& entry, bool bodyMoved) {
    // Parts moved inside their body (a child transform set by code) move within its shape.
    const bool lone = entry.body->getCollisionShape() != entry.compound.get();
    bool inverseKnown = false;
    btTransform inverseBody;
    for (int i = 0; i < int(entry.children.size()); ++i) {
        Collider& child = *entry.children[std::size_t(i)];
        // A part whose transform did not move, in a body that did not either, is where it was.
        if (ColliderEntry* part = Entry(child)) {
            std::uint8_t& moved = colliderMoved_[std::size_t(SlotOf(*part))];
            if (!bodyMoved && !moved) continue;
            moved = 0;  // ColliderPose below cleans the transform
        }
        if (!inverseKnown) {
            inverseBody = Pose(entry.position, entry.rotation).inverse();
            inverseKnown = true;
        }
        const btTransform local = inverseBody * ColliderPose(child);
        const btTransform& was = entry.compound->getChildTransform(i);
        if ((local.getOrigin() - was.getOrigin()).length2() <= kPoseEpsilon * kPoseEpsilon &&
            std::fabs(local.getRotation().dot(was.getRotation())) >= 1.0f - kPoseEpsilon)
            continue;
        if (lone) {
            RebuildBody(entry);  // no longer at the body's origin: needs the compound
            return;
        }
        entry.compound->updateChildTransform(i, local);
        if (entry.inWorld) dynamics_->updateSingleAabb(entry.body.get());
    }
}

void World::SyncForQuery() {
    if (autoSyncTransforms) {
        SyncTransforms();
        return;
    }
    // With automatic syncing off, queries see poses as of the last step or sync. Objects
    // registered since the last step are the exception and are placed here, so code that creates
    // one can query it at once.
    Prepare();
    for (const int slot : recentColliders_)
        if (ColliderEntry& entry = colliders_[std::size_t(slot)]; entry.collider && entry.object) SyncStandalone(entry, true);
    for (const int slot : recentBodies_)
        if (BodyEntry& entry = bodies_[std::size_t(slot)]; entry.rigidbody && !entry.hasMoveTarget && !entry.hasRotateTarget)
            SyncBodyFromTransform(entry);
}

void World::RefreshFilters() {
    layersSeen_ = SceneObject::layerChanges();
    // A changed filter only takes hold when the object re-enters the broadphase: existing pairs
    // are not re-checked, and removed ones are not found again while the object stays put.
    const auto stale = [&](const btCollisionObject& object, int layer, bool trigger) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        return proxy && (proxy->m_collisionFilterGroup != int(1u << (layer & 31)) ||
                         proxy->m_collisionFilterMask != (trigger ? 0 : layerMasks[layer & 31]));
    };
    for (ColliderEntry& entry : colliders_)
        if (entry.collider && entry.object && stale(*entry.object, LayerOf(*entry.collider), entry.collider->isTrigger())) {
            RemoveStandalone(entry);
            AddStandalone(entry);
        }
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && entry.inWorld && stale(*entry.body, LayerOf(*entry.rigidbody), false)) ApplyBodySettings(entry);
}

void World::WriteBack(BodyEntry& entry) {
    const bool moved = entry.hasMoveTarget || entry.hasRotateTarget;
    if (entry.rigidbody->isKinematic() && !moved) return;
    // A sleeping body did not move: leave its transform (and everything cached below it) alone.
    if (!moved && !entry.body->isActive()) return;
    const btTransform pose = entry.TransformPose();
    Transform& t = entry.rigidbody->transform();
    t.SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
    entry.position = t.position();
    entry.rotation = t.rotation();
    entry.hasMoveTarget = entry.hasRotateTarget = false;
    // Our own move is no news to the next sync: the transform is clean again, and so are the parts
    // standing on it.
    bodyMoved_[std::size_t(SlotOf(entry))] = 0;
    for (Collider* child : entry.children)
        if (const ColliderEntry* part = Entry(*child); part && &child->transform() == &t)
            colliderMoved_[std::size_t(SlotOf(*part))] = 0;
}

void World::Step(float deltaTime) {
    if (!(deltaTime > 0)) return;
    SyncTransforms();
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && (entry.hasMoveTarget || entry.hasRotateTarget)) SyncBodyFromTransform(entry);
    // An empty world has nothing to integrate; skipping the solver's fixed set-up keeps idle frames cheap.
    if (dynamics_->getNumCollisionObjects() > 0) {
        const long long heapBefore = BulletHeapRequests();
        dynamics_->stepSimulation(deltaTime, 0);
        // A step busier than the room made at load grows Bullet's lists (once for each new size).
        if (reserved_ && !outgrewReported_ && BulletHeapRequests() != heapBefore) {
            outgrewReported_ = true;
            Log::Warning(Log::Format("Physics: a step with {0} bodies and {1} contact manifolds outgrew the room "
                                     "made at load and allocated (reported once)",
                                     dynamics_->getNonStaticRigidBodies().size(), dispatcher_.getNumManifolds()));
        }
    }
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && entry.inWorld) WriteBack(entry);
    colliderMoved_.ForEachRaised([&](std::size_t slot) {
        if (ColliderEntry& entry = colliders_[slot]; entry.collider && entry.object && entry.body) SyncStandalone(entry, true);
    });
    recentColliders_.clear();
    recentBodies_.clear();
}

}  // namespace engine::physics
