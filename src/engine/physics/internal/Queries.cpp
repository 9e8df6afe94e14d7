#include "engine/physics/internal/Queries.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/SphereDistance.h"
#include "engine/physics/internal/World.h"

namespace engine::physics {
namespace {

/// Contacts closer than this count as touching in overlap tests.
constexpr btScalar kTouchDistance = 1e-5f;
/// Longest distance handed to Bullet for "infinite" casts.
constexpr float kLongestCast = 1e5f;
/// How much wider than a sweep's box its broadphase walk looks, in metres.
constexpr btScalar kSweepWalkMargin = 0.01f;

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
bool QueryNeedsObject(const Queries& queries, const btCollisionObject* object, std::int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    if (object->getUserIndex2() == kBodyObject) return true;
    const Collider* collider = queries.world().ColliderOf(object, -1);
    return collider && queries.Accepts(*collider, layerMask, triggers);
}

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const Queries& inQueries, std::int32_t inMask, QueryTriggerInteraction inTriggers,
                   std::span<RaycastHit> inOut, int& inCount, float inLength,
                   std::span<const btCollisionObject* const> inStartedIn)
        : queries(inQueries), mask(inMask), triggers(inTriggers), out(inOut), count(inCount), length(inLength),
          startedIn(inStartedIn) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // An object the shape starts in is already reported at distance 0, nearer than any sweep hit.
        if (std::find(startedIn.begin(), startedIn.end(), object) != startedIn.end()) return false;
        return QueryNeedsObject(queries, object, mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = queries.world().ColliderOf(result.m_hitCollisionObject, child);
        if (!collider || !queries.Accepts(*collider, mask, triggers)) return 1;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        InsertNearest(out, count,
                      RaycastHit{collider, FromBullet(result.m_hitPointLocal), FromBullet(normal.normalized()),
                                 result.m_hitFraction * length});
        return 1;  // keep every hit, not only the closest
    }

    const Queries& queries;
    std::int32_t mask;
    QueryTriggerInteraction triggers;
    std::span<RaycastHit> out;
    int& count;
    float length;
    std::span<const btCollisionObject* const> startedIn;
};

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const Queries& inQueries, std::int32_t inMask, QueryTriggerInteraction inTriggers)
        : queries(inQueries), mask(inMask), triggers(inTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryNeedsObject(queries, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* hitCollider = queries.world().ColliderOf(result.m_collisionObject, child);
        if (!hitCollider || !queries.Accepts(*hitCollider, mask, triggers)) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = hitCollider;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return result.m_hitFraction;
    }

    const Queries& queries;
    std::int32_t mask;
    QueryTriggerInteraction triggers;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

/// Gathers the colliders a query object touches.
struct TouchCollector final : btCollisionWorld::ContactResultCallback {
    TouchCollector(const Queries& inQueries, const btCollisionObject& inQuery, std::int32_t inMask,
                   QueryTriggerInteraction inTriggers, std::span<Collider*> inOut, int& inCount)
        : queries(inQueries), query(inQuery), mask(inMask), triggers(inTriggers), out(inOut), count(inCount) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override {
        if (point.getDistance() > kTouchDistance || count >= int(out.size())) return 0;
        const bool queryFirst = wrap0->getCollisionObject() == &query;
        Collider* collider = queries.world().ColliderOf((queryFirst ? wrap1 : wrap0)->getCollisionObject(), queryFirst ? index1 : index0);
        if (!collider || !queries.Accepts(*collider, mask, triggers)) return 0;
        if (std::find(out.begin(), out.begin() + count, collider) == out.begin() + count) out[count++] = collider;
        return 0;
    }

    const Queries& queries;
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

Queries::Queries(World& world) : world_(world) {
    treeStack_.reserve(256);
    overlapScratch_.resize(kOverlapScratch);
    startedIn_.reserve(kOverlapScratch);
    candidates_.reserve(256);
}

bool Queries::Accepts(const Collider& collider, std::int32_t layerMask, QueryTriggerInteraction triggers) const {
    const int layer = LayerOf(collider);
    if (layer < 0 || layer > 31 || ((std::uint32_t(layerMask) >> layer) & 1u) == 0) return false;
    if (!collider.isTrigger()) return true;
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
}

void Queries::CollectCandidates(const btVector3& min, const btVector3& max) {
    candidates_.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(min, max);
    // Nodes are tested before they are stacked, which leaves the order leaves are met in as it is
    // when each popped node is tested.
    for (const btDbvt& tree : world_.broadphase().m_sets) {
        if (!tree.m_root || !Intersect(tree.m_root->volume, box)) continue;
        treeStack_.clear();
        treeStack_.push_back(tree.m_root);
        while (!treeStack_.empty()) {
            const btDbvtNode* node = treeStack_.back();
            treeStack_.pop_back();
            if (node->isinternal()) {
                for (const btDbvtNode* child : node->childs)
                    if (Intersect(child->volume, box)) treeStack_.push_back(child);
            } else {
                candidates_.push_back(node);
            }
        }
    }
}

bool Queries::Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit, std::int32_t layerMask,
                    QueryTriggerInteraction triggers) {
    world_.SyncForQuery();
    RayCollector collector(*this, layerMask, triggers);
    world_.dynamics().rayTest(from, to, collector);
    if (!collector.collider) return false;
    hit.collider = collector.collider;
    hit.point = FromBullet(from.lerp(to, collector.m_closestHitFraction));
    hit.normal = FromBullet(collector.normal.normalized());
    hit.distance = float((to - from).length() * collector.m_closestHitFraction);
    return true;
}

int Queries::ShapeCast(const btConvexShape& shape, const btTransform& start, const Vector3& direction, float distance,
                     std::span<RaycastHit> results, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    world_.SyncForQuery();
    const Vector3 unit = direction.normalized();
    const float length = distance > 0 ? std::min(distance, kLongestCast) : 0.0f;  // NaN sweeps nothing
    const bool sweeps = length > 0 && unit != Vector3::zero();
    btTransform end = start;
    if (sweeps) end.setOrigin(start.getOrigin() + ToBullet(unit * length));
    // One walk of the broadphase serves both the start overlaps and the sweep: it gathers what
    // touches the box of the whole sweep, a little widened so that nothing Bullet's own ray walk
    // would meet at the boxes' rounded edges is left out.
    btVector3 startMin, startMax, endMin, endMax;
    shape.getAabb(start, startMin, startMax);
    shape.getAabb(end, endMin, endMax);
    const btVector3 widen(kSweepWalkMargin, kSweepWalkMargin, kSweepWalkMargin);
    btVector3 walkMin = startMin, walkMax = startMax;
    walkMin.setMin(endMin);
    walkMax.setMax(endMax);
    CollectCandidates(walkMin - widen, walkMax + widen);
    int count = 0;
    // Colliders the shape starts in: distance 0, as no sweep can report where it entered them.
    const int inside = Touching(const_cast<btConvexShape&>(shape), start, btDbvtVolume::FromMM(startMin, startMax),
                                overlapScratch_, layerMask, triggers);
    for (int i = 0; i < inside; ++i)
        InsertNearest(results, count, RaycastHit{overlapScratch_[i], FromBullet(start.getOrigin()), -unit, 0.0f});
    if (!sweeps) return count;
    SweepCollector collector(*this, layerMask, triggers, results, count, length, startedIn_);
    SweepCandidates(shape, start, end, collector);
    return count;
}

void Queries::SweepCandidates(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                              btCollisionWorld::ConvexResultCallback& collector) const {
    // Bullet's sweep, over the candidates in hand: the shape's box turned as at the start, the
    // line between the two origins tested against each candidate's box widened by it, and the
    // exact sweep for those it crosses, in the order the broadphase trees list them.
    btVector3 linear, angular, castMin, castMax;
    btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
    btTransform turn = btTransform::getIdentity();
    turn.setRotation(from.getRotation());
    shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, castMin, castMax);
    const btVector3 line = to.getOrigin() - from.getOrigin();
    const btVector3 lineDirection = line.fuzzyZero() ? btVector3(0, 0, 0) : line.normalized();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = lineDirection[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / lineDirection[i];
        signs[i] = inverse[i] < btScalar(0);
    }
    const btScalar lambdaMax = lineDirection.dot(line);
    for (const btDbvtNode* leaf : candidates_) {
        const btVector3 bounds[2] = {leaf->volume.Mins() - castMax, leaf->volume.Maxs() - castMin};
        btScalar entry = 1;
        if (!btRayAabb2(from.getOrigin(), inverse, signs, bounds, entry, 0, lambdaMax)) continue;
        if (collector.m_closestHitFraction == btScalar(0)) return;
        auto* object = static_cast<btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
        if (collector.needsCollision(object->getBroadphaseHandle()))
            btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                                object->getWorldTransform(), collector, 0);
    }
}

int Queries::Overlap(btCollisionShape& shape, const btTransform& pose, std::span<Collider*> results,
                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    world_.SyncForQuery();
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    CollectCandidates(min, max);
    return Touching(shape, pose, btDbvtVolume::FromMM(min, max), results, layerMask, triggers);
}

int Queries::Touching(btCollisionShape& shape, const btTransform& pose, const btDbvtVolume& box,
                      std::span<Collider*> results, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    int count = 0;
    // Bullet's pair test needs the query as an object of its own; a sphere among simple shapes
    // never asks for one, so it is only placed for the first candidate that does.
    bool placed = false;
    TouchCollector collector(*this, pairA_, layerMask, triggers, results, count);
    const bool sphere = shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btScalar radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0;
    startedIn_.clear();
    for (const btDbvtNode* leaf : candidates_) {
        if (count >= int(results.size())) break;
        if (!Intersect(leaf->volume, box)) continue;
        const auto* candidate = static_cast<const btCollisionObject*>(static_cast<const btBroadphaseProxy*>(leaf->data)->m_clientObject);
        // A standalone collider is filtered at once; a body's parts when their contacts come in.
        const bool body = candidate->getUserIndex2() == kBodyObject;
        Collider* collider = body ? nullptr : world_.ColliderOf(candidate, -1);
        if (!body && (!collider || !Accepts(*collider, layerMask, triggers))) continue;
        // A sphere against a simple shape is answered here; anything else by Bullet's pair test.
        btScalar distance = 0;
        if (sphere && SphereDistanceTo(pose.getOrigin(), radius, *candidate->getCollisionShape(),
                                       candidate->getWorldTransform(), distance)) {
            if (distance > kTouchDistance) continue;
            if (body && (!(collider = world_.ColliderOf(candidate, -1)) || !Accepts(*collider, layerMask, triggers)))
                continue;
            results[count++] = collider;
            if (startedIn_.size() < startedIn_.capacity()) startedIn_.push_back(candidate);
            continue;
        }
        if (!placed) {
            pairA_.setCollisionShape(&shape);
            pairA_.setWorldTransform(pose);
            placed = true;
        }
        world_.dynamics().contactPairTest(&pairA_, const_cast<btCollisionObject*>(candidate), collector);
    }
    return count;
}

bool Queries::Penetration(const Collider& a, const btTransform& poseA, const Collider& b, const btTransform& poseB,
                        Vector3& direction, float& distance) {
    world_.Prepare();
    // Registered colliders lend their shapes; others (disabled ones) get a temporary one.
    std::unique_ptr<btCollisionShape> ownA, ownB;
    Vector3 scale;
    const ColliderEntry* entryA = world_.Entry(a);
    const ColliderEntry* entryB = world_.Entry(b);
    btCollisionShape* shapeA = entryA ? entryA->shape.get() : (ownA = world_.ShapeFor(a, scale)).get();
    btCollisionShape* shapeB = entryB ? entryB->shape.get() : (ownB = world_.ShapeFor(b, scale)).get();
    pairA_.setCollisionShape(shapeA);
    pairA_.setWorldTransform(poseA);
    pairB_.setCollisionShape(shapeB);
    pairB_.setWorldTransform(poseB);
    DeepestContact contact(pairA_);
    world_.dynamics().contactPairTest(&pairA_, &pairB_, contact);
    if (!(contact.deepest < 0) || contact.direction.length2() == 0) return false;
    direction = FromBullet(contact.direction.normalized());
    distance = -contact.deepest;
    return true;
}

}  // namespace engine::physics
