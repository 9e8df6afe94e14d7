#include "engine/physics/internal/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics {
namespace {

constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;
/// Contacts closer than this count as touching in overlap tests.
constexpr btScalar kTouchDistance = 1e-5f;
/// Longest distance handed to Bullet for "infinite" casts.
constexpr float kLongestCast = 1e5f;
/// A pose change smaller than this is rounding from the transform round trip, not a move.
constexpr float kPoseEpsilon = 1e-6f;

std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

bool SamePose(const Vector3& p, const Quaternion& r, const Vector3& q, const Quaternion& s) {
    return (p - q).sqrMagnitude() <= kPoseEpsilon * kPoseEpsilon && std::fabs(Quaternion::Dot(r, s)) >= 1.0f - kPoseEpsilon;
}

btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

int LayerOf(const Component& component) { return component.sceneObject().layer(); }

/// A free slot of `table`: a released one, or a new one at the end.
template <class Entry>
int TakeSlot(std::vector<Entry>& table, std::vector<int>& released) {
    if (released.empty()) {
        table.emplace_back();
        return int(table.size()) - 1;
    }
    const int slot = released.back();
    released.pop_back();
    return slot;
}

/// Keeps `out[0, count)` sorted by distance with one hit per collider, dropping the farthest when full.
void InsertNearest(std::span<RaycastHit> out, int& count, const RaycastHit& hit) {
    for (int i = 0; i < count; ++i) {
        if (out[i].collider != hit.collider) continue;
        if (hit.distance >= out[i].distance) return;
        std::copy(out.begin() + i + 1, out.begin() + count, out.begin() + i);
        --count;
        break;
    }
    const int capacity = int(out.size());
    if (capacity == 0 || (count == capacity && hit.distance >= out[count - 1].distance)) return;
    if (count == capacity) --count;
    int at = count;
    for (; at > 0 && out[at - 1].distance > hit.distance; --at) out[at] = out[at - 1];
    out[at] = hit;
    ++count;
}

/// Filters broadphase candidates of the queries: standalone colliders are checked at once,
/// compound children when their result comes in.
bool QueryNeedsObject(const World& world, const btCollisionObject* object, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (object->getUserIndex2() == kBodyObject) return true;
    const Collider* collider = world.ColliderOf(object, -1);
    return collider && world.Accepts(*collider, layerMask, triggers);
}

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const World& inWorld, std::int32_t inMask, QueryTriggerInteraction inTriggers, std::span<RaycastHit> inOut,
                   int& inCount, float inLength)
        : world(inWorld), mask(inMask), triggers(inTriggers), out(inOut), count(inCount), length(inLength) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryNeedsObject(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = world.ColliderOf(result.m_hitCollisionObject, child);
        if (!collider || !world.Accepts(*collider, mask, triggers)) return 1;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        InsertNearest(out, count,
                      RaycastHit{collider, FromBullet(result.m_hitPointLocal), FromBullet(normal.normalized()),
                                 result.m_hitFraction * length});
        return 1;  // keep every hit, not only the closest
    }

    const World& world;
    std::int32_t mask;
    QueryTriggerInteraction triggers;
    std::span<RaycastHit> out;
    int& count;
    float length;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const World& inWorld, std::int32_t inMask, QueryTriggerInteraction inTriggers)
        : world(inWorld), mask(inMask), triggers(inTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryNeedsObject(world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hitCollider = world.ColliderOf(result.m_collisionObject, child);
        if (!hitCollider || !world.Accepts(*hitCollider, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hitCollider;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const World& world;
    std::int32_t mask;
    QueryTriggerInteraction triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

/// Gathers the colliders a query object touches.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
    TouchCollector(const World& inWorld, const btCollisionObject& inQuery, std::int32_t inMask,
                   QueryTriggerInteraction inTriggers, std::span<Collider*> inOut, int& inCount)
        : world(inWorld), query(inQuery), mask(inMask), triggers(inTriggers), out(inOut), count(inCount) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > kTouchDistance || count >= int(out.size())) return 0;
        const bool queryFirst = wrap0->getCollisionObject() == &query;
        Collider* collider = world.ColliderOf((queryFirst ? wrap1 : wrap0)->getCollisionObject(), queryFirst ? index1 : index0);
        if (!collider || !world.Accepts(*collider, mask, triggers)) return 0;
        if (std::find(out.begin(), out.begin() + count, collider) == out.begin() + count) out[count++] = collider;
        return 0;
    }

    const World& world;
    const btCollisionObject& query;
    std::int32_t mask;
    QueryTriggerInteraction triggers;
    std::span<Collider*> out;
    int& count;
};

/// The deepest contact between two placed shapes, as the move of A that separates them.
struct DeepestContact final : btCollisionWorld::ContactResultCallback {
    explicit DeepestContact(const btCollisionObject& inA) : a(inA) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() < deepest) {
            deepest = point.getDistance();
            // The normal points from the second object to the first.
            direction = wrap0->getCollisionObject() == &a ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0;
    }

    const btCollisionObject& a;
    btScalar deepest = 0;
    btVector3 direction{0, 0, 0};
};

}  // namespace

btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

World::World() : dispatcher_(&configuration_) {
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    // Bullet refreshes the bounds of active bodies itself; everything else is refreshed here when
    // it moves (SyncStandalone, SyncBodyFromTransform, SyncChildren), not every object every step.
    dynamics_->setForceUpdateAllAabbs(false);
    const PhysicsSettings& settings = PhysicsSettings::Current();
    SetGravity(settings.gravity);
    // An out-of-range value is reported by the settings' validation; the world stays usable.
    dynamics_->getSolverInfo().m_numIterations = std::clamp(settings.defaultSolverIterations, 1, 255);
    queriesHitTriggers = settings.queriesHitTriggers;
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
    treeStack_.reserve(256);
    overlapScratch_.resize(kOverlapScratch);
    candidates_.reserve(256);
}

World::~World() {
    for (ColliderEntry& entry : colliders_) {
        if (!entry.collider) continue;
        if (entry.object) dynamics_->removeCollisionObject(entry.object.get());
        entry.collider->worldSlot_ = -1;
        entry.collider->body_ = nullptr;
    }
    for (BodyEntry& entry : bodies_) {
        if (!entry.rigidbody) continue;
        if (entry.inWorld) dynamics_->removeRigidBody(entry.body.get());
        entry.rigidbody->worldSlot_ = -1;
    }
    dynamics_.reset();
}

World& World::Get() {
    auto& world = Instance();
    if (!world) world = std::make_unique<World>();
    return *world;
}

World* World::IfExists() { return Instance().get(); }
void World::Destroy() { Instance().reset(); }

btTransform World::ColliderPose(const Collider& collider) const {
    const Transform& t = collider.transform();
    return Pose(t.TransformPoint(collider.center()), t.rotation());
}

std::unique_ptr<btCollisionShape> World::ShapeFor(const Collider& collider, Vector3& scale) const {
    scale = collider.transform().lossyScale();
    return collider.BuildShape(scale);
}

void World::Register(Collider& collider) {
    if (collider.worldSlot_ >= 0) return;
    const int slot = TakeSlot(colliders_, freeColliders_);
    ColliderEntry& entry = colliders_[slot];
    entry.collider = &collider;
    entry.worldVersion = 0;
    entry.shape = ShapeFor(collider, entry.scale);
    collider.worldSlot_ = slot;
    collider.body_ = nullptr;
    AddStandalone(entry);
    recentColliders_.push_back(slot);
    membershipDirty_ = true;
}

void World::Unregister(Collider& collider) {
    ColliderEntry* entry = Entry(collider);
    if (!entry) return;
    Rigidbody* owner = collider.body_;
    collider.body_ = nullptr;
    // The body's compound must let go of the shape before it is freed.
    if (BodyEntry* body = owner ? Body(*owner) : nullptr; body && entry->childIndex >= 0) RebuildBody(*body);
    RemoveStandalone(*entry);
    entry->shape.reset();
    entry->collider = nullptr;
    entry->childIndex = -1;
    freeColliders_.push_back(collider.worldSlot_);
    collider.worldSlot_ = -1;
    collider.body_ = nullptr;
}

ColliderEntry* World::Entry(const Collider& collider) {
    const int slot = collider.worldSlot_;
    if (slot < 0 || slot >= int(colliders_.size()) || colliders_[slot].collider != &collider) return nullptr;
    return &colliders_[slot];
}

BodyEntry* World::Body(const Rigidbody& rigidbody) {
    const int slot = rigidbody.worldSlot_;
    if (slot < 0 || slot >= int(bodies_.size()) || bodies_[slot].rigidbody != &rigidbody) return nullptr;
    return &bodies_[slot];
}

void World::Register(Rigidbody& rigidbody) {
    if (rigidbody.worldSlot_ >= 0) return;
    const int slot = TakeSlot(bodies_, freeBodies_);
    BodyEntry& entry = bodies_[slot];
    entry = BodyEntry{};
    entry.rigidbody = &rigidbody;
    entry.compound = std::make_unique<btCompoundShape>();
    const Transform& t = rigidbody.transform();
    entry.position = t.position();
    entry.rotation = t.rotation();
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass(), nullptr, entry.compound.get());
    info.m_startWorldTransform = Pose(entry.position, entry.rotation);
    entry.body = std::make_unique<btRigidBody>(info);
    entry.body->setUserIndex(slot);
    entry.body->setUserIndex2(kBodyObject);
    rigidbody.worldSlot_ = slot;
    recentBodies_.push_back(slot);
    membershipDirty_ = true;
    ApplyBodySettings(entry);
}

void World::Unregister(Rigidbody& rigidbody) {
    BodyEntry* entry = Body(rigidbody);
    if (!entry) return;
    if (entry->inWorld) dynamics_->removeRigidBody(entry->body.get());
    for (ColliderEntry& collider : colliders_) {
        if (!collider.collider || collider.collider->body_ != &rigidbody) continue;
        collider.collider->body_ = nullptr;
        collider.childIndex = -1;
        AddStandalone(collider);
    }
    const int slot = rigidbody.worldSlot_;
    *entry = BodyEntry{};
    freeBodies_.push_back(slot);
    rigidbody.worldSlot_ = -1;
    membershipDirty_ = true;
}

void World::ShapeChanged(Collider& collider) {
    if (ColliderEntry* entry = Entry(collider)) {
        entry->shapeDirty = true;
        shapesDirty_ = true;
    }
}

void World::BodyChanged(Rigidbody& rigidbody) {
    if (BodyEntry* entry = Body(rigidbody)) ApplyBodySettings(*entry);
}

Collider* World::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const int slot = object->getUserIndex();
    if (object->getUserIndex2() == kColliderObject)
        return slot >= 0 && slot < int(colliders_.size()) ? colliders_[slot].collider : nullptr;
    if (slot < 0 || slot >= int(bodies_.size())) return nullptr;
    const BodyEntry& body = bodies_[slot];
    if (body.body && body.body->getCollisionShape() != body.compound.get())
        return body.children.empty() ? nullptr : body.children[0];  // a lone collider without compound
    return childIndex >= 0 && childIndex < int(body.children.size()) ? body.children[childIndex] : nullptr;
}

bool World::Accepts(const Collider& collider, std::int32_t layerMask, QueryTriggerInteraction triggers) const {
    const int layer = LayerOf(collider);
    if (layer < 0 || layer > 31 || ((std::uint32_t(layerMask) >> layer) & 1u) == 0) return false;
    if (!collider.isTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

void World::AddStandalone(ColliderEntry& entry) {
    if (entry.object) return;
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserIndex(entry.collider->worldSlot_);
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
        if (body == collider->body_) continue;
        if (collider->body_)
            if (BodyEntry* old = Body(*collider->body_)) old->dirty = true;
        collider->body_ = body;
        const bool compoundChild = body && !collider->isTrigger() && !dynamic_cast<MeshCollider*>(collider);
        if (compoundChild) {
            RemoveStandalone(entry);
            Body(*body)->dirty = true;
        } else {
            entry.childIndex = -1;
            AddStandalone(entry);
        }
    }
}

void World::RebuildBody(BodyEntry& entry) {
    entry.dirty = false;
    entry.childrenSyncedAt = 0;
    if (entry.inWorld) {
        dynamics_->removeRigidBody(entry.body.get());
        entry.inWorld = false;
    }
    // The children are placed relative to where the body's transform is now.
    const Transform& t = entry.rigidbody->transform();
    entry.position = t.position();
    entry.rotation = t.rotation();
    const btTransform bodyPose = Pose(entry.position, entry.rotation);
    auto compound = std::make_unique<btCompoundShape>();
    entry.children.clear();
    const btTransform inverseBody = bodyPose.inverse();
    for (ColliderEntry& collider : colliders_) {
        if (!collider.collider || collider.collider->body_ != entry.rigidbody || collider.object) continue;
        collider.childIndex = int(entry.children.size());
        entry.children.push_back(collider.collider);
        compound->addChildShape(inverseBody * ColliderPose(*collider.collider), collider.shape.get());
    }
    // A lone collider is the body's shape itself, at its own pose: no compound to walk per contact.
    const bool lone = compound->getNumChildShapes() == 1;
    entry.shapeOffset = lone ? compound->getChildTransform(0) : btTransform::getIdentity();
    entry.shapeOffsetInverse = entry.shapeOffset.inverse();
    entry.body->setCollisionShape(lone ? compound->getChildShape(0) : compound.get());
    entry.compound = std::move(compound);
    const btTransform pose = entry.BulletPose(entry.position, entry.rotation);
    entry.body->setWorldTransform(pose);
    entry.body->setInterpolationWorldTransform(pose);
    ApplyBodySettings(entry);
}

void World::ApplyBodySettings(BodyEntry& entry) {
    const Rigidbody& rb = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    if (entry.inWorld) dynamics_->removeRigidBody(&body);
    entry.inWorld = false;
    if (rb.isKinematic()) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (entry.compound->getNumChildShapes() > 0) body.getCollisionShape()->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    // Drag as a per-second fraction of speed lost, close to v /= 1 + drag × dt for small steps.
    body.setDamping(btScalar(1 - std::exp(-std::max(0.0f, rb.drag()))), btScalar(1 - std::exp(-std::max(0.0f, rb.angularDrag()))));
    const std::int32_t c = rb.constraints();
    body.setLinearFactor(btVector3(c & FreezePositionX ? 0 : 1, c & FreezePositionY ? 0 : 1, c & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(c & FreezeRotationX ? 0 : 1, c & FreezeRotationY ? 0 : 1, c & FreezeRotationZ ? 0 : 1));
    if (rb.useGravity()) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!rb.detectCollisions()) return;
    const int layer = LayerOf(rb) & 31;
    dynamics_->addRigidBody(&body, int(1u << layer), layerMasks[layer]);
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
            auto shape = ShapeFor(*entry.collider, entry.scale);
            if (entry.object) entry.object->setCollisionShape(shape.get());
            else if (BodyEntry* body = entry.collider->body_ ? Body(*entry.collider->body_) : nullptr) body->dirty = true;
            pendingShapes_.push_back(std::move(entry.shape));  // freed once no compound names it
            entry.shape = std::move(shape);
            if (entry.object) dynamics_->updateSingleAabb(entry.object.get());
        }
        for (BodyEntry& entry : bodies_)
            if (entry.rigidbody && entry.dirty) RebuildBody(entry);
        pendingShapes_.clear();
    }
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && entry.dirty) RebuildBody(entry);
}

void World::SyncStandalone(ColliderEntry& entry, bool updateAabb) {
    const Transform& t = entry.collider->transform();
    // Most colliders stand still: an unchanged placement and centre need no work at all.
    t.localToWorldMatrix();
    if (entry.worldVersion == t.worldVersion() && entry.center == entry.collider->center()) return;
    entry.worldVersion = t.worldVersion();
    entry.center = entry.collider->center();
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
    if (!entry.rigidbody->isKinematic()) {
        body.setInterpolationWorldTransform(body.getWorldTransform());
        body.activate(true);
    }
    if (entry.inWorld) dynamics_->updateSingleAabb(&body);
}

void World::SyncTransforms() {
    Prepare();
    for (ColliderEntry& entry : colliders_)
        if (entry.collider && entry.object) SyncStandalone(entry, true);
    for (BodyEntry& entry : bodies_) {
        if (!entry.rigidbody) continue;
        if (!entry.hasMoveTarget && !entry.hasRotateTarget) SyncBodyFromTransform(entry);
        SyncChildren(entry);
    }
    RefreshFilters();
}

void World::SyncChildren(BodyEntry& entry) {
    // Parts moved inside their body (a child transform set by code) move within its shape.
    const Transform& bodyTransform = entry.rigidbody->transform();
    bodyTransform.localToWorldMatrix();
    const bool bodyStill = entry.childrenSyncedAt == bodyTransform.worldVersion();
    entry.childrenSyncedAt = bodyTransform.worldVersion();
    const btTransform inverseBody = Pose(entry.position, entry.rotation).inverse();
    const bool lone = entry.body->getCollisionShape() != entry.compound.get();
    for (int i = 0; i < int(entry.children.size()); ++i) {
        Collider& child = *entry.children[std::size_t(i)];
        // A sleeping body and its parts did not move: nothing to compare.
        ColliderEntry* part = Entry(child);
        const Transform& partTransform = child.transform();
        partTransform.localToWorldMatrix();
        if (part && bodyStill && part->worldVersion == partTransform.worldVersion() && part->center == child.center())
            continue;
        if (part) {
            part->worldVersion = partTransform.worldVersion();
            part->center = child.center();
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
    Prepare();
    for (const int slot : recentColliders_)
        if (ColliderEntry& entry = colliders_[std::size_t(slot)]; entry.collider && entry.object) SyncStandalone(entry, true);
    for (const int slot : recentBodies_)
        if (BodyEntry& entry = bodies_[std::size_t(slot)]; entry.rigidbody && !entry.hasMoveTarget && !entry.hasRotateTarget)
            SyncBodyFromTransform(entry);
}

void World::RefreshFilters() {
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
}

void World::Step(float deltaTime) {
    if (!(deltaTime > 0)) return;
    SyncTransforms();
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && (entry.hasMoveTarget || entry.hasRotateTarget)) SyncBodyFromTransform(entry);
    // An empty world has nothing to integrate; skipping the solver's fixed set-up keeps idle frames cheap.
    if (dynamics_->getNumCollisionObjects() > 0) dynamics_->stepSimulation(deltaTime, 0);
    for (BodyEntry& entry : bodies_)
        if (entry.rigidbody && entry.inWorld) WriteBack(entry);
    for (ColliderEntry& entry : colliders_)
        if (entry.collider && entry.object && entry.collider->body_) SyncStandalone(entry, true);
    recentColliders_.clear();
    recentBodies_.clear();
}

void World::CollectCandidates(const btVector3& min, const btVector3& max) {
    candidates_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    for (const btDbvt& tree : broadphase_.m_sets) {
        if (!tree.m_root) continue;
        treeStack_.clear();
        treeStack_.push_back(tree.m_root);
        while (!treeStack_.empty()) {
            const btDbvtNode* node = treeStack_.back();
            treeStack_.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                treeStack_.push_back(node->childs[0]);
                treeStack_.push_back(node->childs[1]);
            } else {
                candidates_.push_back(static_cast<const btCollisionObject*>(
                    static_cast<const btBroadphaseProxy*>(node->data)->m_clientObject));
            }
        }
    }
}

bool World::Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit, std::int32_t layerMask,
                    QueryTriggerInteraction triggers) {
    SyncForQuery();
    RayCollector collector(*this, layerMask, triggers);
    dynamics_->rayTest(from, to, collector);
    if (!collector.collider) return false;
    hit.collider = collector.collider;
    hit.point = FromBullet(from.lerp(to, collector.m_closestHitFraction));
    hit.normal = FromBullet(collector.normal.normalized());
    hit.distance = float((to - from).length() * collector.m_closestHitFraction);
    return true;
}

int World::ShapeCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float distance,
                     std::span<RaycastHit> results, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    SyncForQuery();
    const Vector3 unit = direction.normalized();
    const float length = distance > 0 ? std::min(distance, kLongestCast) : 0.0f;  // NaN sweeps nothing
    int count = 0;
    // Colliders the shape starts in: distance 0, as no sweep can report where it entered them.
    const int inside = Touching(const_cast<btConvexShape&>(shape), start, overlapScratch_, layerMask, triggers);
    for (int i = 0; i < inside; ++i)
        InsertNearest(results, count, RaycastHit{overlapScratch_[i], FromBullet(start.getOrigin()), -unit, 0.0f});
    if (length <= 0 || unit == Vector3::zero()) return count;
    btTransform end = start;
    end.setOrigin(start.getOrigin() + ToBullet(unit * length));
    SweepCollector collector(*this, layerMask, triggers, results, count, length);
    dynamics_->convexSweepTest(&shape, start, end, collector, 0);
    return count;
}

int World::Overlap(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    SyncForQuery();
    return Touching(shape, pose, results, layerMask, triggers);
}

int World::Touching(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                    std::int32_t layerMask, QueryTriggerInteraction triggers) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    CollectCandidates(min, max);
    int count = 0;
    TouchCollector collector(*this, query, layerMask, triggers, results, count);
    for (const btCollisionObject* candidate : candidates_) {
        if (count >= int(results.size())) break;
        if (!QueryNeedsObject(*this, candidate, layerMask, triggers)) continue;
        dynamics_->contactPairTest(&query, const_cast<btCollisionObject*>(candidate), collector);
    }
    return count;
}

bool World::Penetration(const Collider& a, const btTransform& poseA, const Collider& b, const btTransform& poseB,
                        Vector3& direction, float& distance) {
    Prepare();
    // Registered colliders lend their shapes; others (disabled ones) get a temporary one.
    std::unique_ptr<btCollisionShape> ownA, ownB;
    Vector3 scale;
    const ColliderEntry* entryA = Entry(a);
    const ColliderEntry* entryB = Entry(b);
    btCollisionShape* shapeA = entryA ? entryA->shape.get() : (ownA = ShapeFor(a, scale)).get();
    btCollisionShape* shapeB = entryB ? entryB->shape.get() : (ownB = ShapeFor(b, scale)).get();
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(shapeA);
    objectA.setWorldTransform(poseA);
    objectB.setCollisionShape(shapeB);
    objectB.setWorldTransform(poseB);
    DeepestContact contact(objectA);
    dynamics_->contactPairTest(&objectA, &objectB, contact);
    if (!(contact.deepest < 0) || contact.direction.length2() == 0) return false;
    direction = FromBullet(contact.direction.normalized());
    distance = -contact.deepest;
    return true;
}

}  // namespace engine::physics
