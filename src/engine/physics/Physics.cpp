/*
 * Passes the static physics calls on to the world behind World::Get, translating engine vectors
 * and poses into Bullet's. Gravity, the layer masks and the query options live in that world and
 * its query object, so nothing is stored here. Casts and overlaps turn away unusable input before
 * asking, with false or a count of 0, and the shapes they build live on the stack for one call.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/World.h"

namespace engine {
namespace {

using physics::ToBullet;
using physics::World;

physics::Queries& Ask() { return World::Get().queries(); }

// Guards both the index into the layer masks and the shift by a layer number, which is undefined
// for a 32-bit value from 32 upwards.
bool ValidLayer(int layer) { return layer >= 0 && layer < Physics::kLayerCount; }

/// A capsule between two cap centres as a Y-axis capsule shape and its pose.
btTransform CapsulePose(const Vector3& a, const Vector3& b) {
    // Bullet's capsule lies along Y around its own centre, so the pose turns up onto the axis and
    // sits at the midpoint. Caps at (0, 0, 0) and (0, 0, 2) give the centre (0, 0, 1) with up
    // turned to +Z.
    const Vector3 axis = b - a;
    // Coinciding caps leave no direction to turn to. The capsule then has no straight part and is
    // a sphere, for which the identity serves.
    const Quaternion rotation = axis.sqrMagnitude() > 0 ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    return btTransform(ToBullet(rotation), ToBullet((a + b) * 0.5f));
}

bool UsableRadius(float radius, const char* query) {
    // NaN fails the first test and infinity the second, so neither reaches a Bullet shape.
    if (radius >= 0 && std::isfinite(radius)) return true;
    Log::Error(Log::Format("Physics.{0}: radius must be a finite number not below 0, is {1}", query, radius));
    return false;
}

}  // namespace

Vector3 Physics::gravity() { return physics::FromBullet(World::Get().gravity()); }
void Physics::SetGravity(const Vector3& gravity) { World::Get().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return Ask().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Ask().queriesHitTriggers = hit; }

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    // A set bit means the two layers collide, so a clear one means ignored. Bad layers are
    // answered with false, without a message.
    return ((std::uint32_t(World::Get().layerMasks[a]) >> b) & 1u) == 0;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Log::Error(Log::Format("Physics.IgnoreLayerCollision: layers must be 0-31, are {0} and {1}", a, b));
        return;
    }
    World& world = World::Get();
    // Clears or sets one bit in one row. Ignoring layers 3 and 5 takes bit 5 (32) from row 3 and
    // bit 3 (8) from row 5. The work is done unsigned because layer 31 is the sign bit of the
    // stored value.
    const auto set = [&](int row, int column) {
        const std::uint32_t bit = 1u << column;
        world.layerMasks[row] = std::int32_t(ignore ? std::uint32_t(world.layerMasks[row]) & ~bit
                                                    : std::uint32_t(world.layerMasks[row]) | bit);
    };
    set(a, b);
    set(b, a);
    // Comes after both rows are written, so the refresh works from masks that agree in both
    // directions.
    world.RefreshFilters();
}

// A bad layer gives 0, the mask of a layer that collides with nothing.
std::int32_t Physics::GetLayerCollisionMask(int layer) { return ValidLayer(layer) ? World::Get().layerMasks[layer] : 0; }

void Physics::SyncTransforms() { World::Get().SyncTransforms(); }
bool Physics::autoSyncTransforms() { return World::Get().autoSyncTransforms; }
void Physics::SetAutoSyncTransforms(bool sync) { World::Get().autoSyncTransforms = sync; }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      std::int32_t layerMask, QueryTriggerInteraction triggers) {
    const Vector3 unit = direction.normalized();
    // The end point is computed from this length, so an infinite distance has to be capped to keep
    // the point finite. A limit of 250000 becomes 100000.
    const float length = std::fmin(maxDistance, 1e5f);
    // The negated test turns away zero and negative lengths. A direction without a usable unit
    // vector has no ray to cast.
    if (!(length > 0) || unit == Vector3::zero()) return false;
    return Ask().Raycast(ToBullet(origin), ToBullet(origin + unit * length), hit, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::int32_t layerMask,
                       QueryTriggerInteraction triggers) {
    // Equal ends span no segment, so there is nothing to hit.
    if (start == end) return false;
    return Ask().Raycast(ToBullet(start), ToBullet(end), hit, layerMask, triggers);
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction, std::span<RaycastHit> results,
                                float maxDistance, std::int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!UsableRadius(radius, "SphereCastNonAlloc")) return 0;
    // Built only after the radius check. The sphere has no orientation that matters, so its pose
    // needs just the position.
    const btSphereShape sphere(radius);
    return Ask().ShapeCast(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(origin)), direction,
                           maxDistance, results, layerMask, triggers);
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                                 std::span<RaycastHit> results, float maxDistance, std::int32_t layerMask,
                                 QueryTriggerInteraction triggers) {
    if (!UsableRadius(radius, "CapsuleCastNonAlloc")) return 0;
    // Bullet's capsule height is the distance between the cap centres, without the caps. Points 1
    // apart with radius 0.5 make a capsule 2 long overall.
    const btCapsuleShape capsule(radius, (point2 - point1).magnitude());
    return Ask().ShapeCast(capsule, CapsulePose(point1, point2), direction, maxDistance, results, layerMask,
                           triggers);
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   std::int32_t layerMask, QueryTriggerInteraction triggers) {
    if (!UsableRadius(radius, "OverlapSphereNonAlloc")) return 0;
    // The number returned is what Overlap reports for the caller's span; this call allocates no
    // result list of its own.
    btSphereShape sphere(radius);
    return Ask().Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBullet(position)), results, layerMask,
                         triggers);
}

int Physics::OverlapCapsuleNonAlloc(const Vector3& point0, const Vector3& point1, float radius,
                                    std::span<Collider*> results, std::int32_t layerMask,
                                    QueryTriggerInteraction triggers) {
    if (!UsableRadius(radius, "OverlapCapsuleNonAlloc")) return 0;
    // Uses the same height and pose rules as the capsule cast, so equal points and radius describe
    // the same solid in both queries.
    btCapsuleShape capsule(radius, (point1 - point0).magnitude());
    return Ask().Overlap(capsule, CapsulePose(point0, point1), results, layerMask, triggers);
}

bool Physics::ComputePenetration(const Collider& colliderA, const Vector3& positionA, const Quaternion& rotationA,
                                 const Collider& colliderB, const Vector3& positionB, const Quaternion& rotationB,
                                 Vector3& direction, float& distance) {
    // Each collider keeps its centre (scaled with its object) relative to the given pose.
    const auto pose = [](const Collider& collider, const Vector3& position, const Quaternion& rotation) {
        // Only position and rotation come from the caller; the scale is still read from the
        // collider's current transform.
        const Vector3 s = collider.transform().lossyScale();
        const Vector3 c = collider.center();
        // The centre is scaled first and then turned, as it is a local offset. Centre (1, 0, 0)
        // with scale (2, 1, 1), turned 180 degrees about Y at (0, 0, 5), lands at (-2, 0, 5).
        return btTransform(ToBullet(rotation), ToBullet(position + rotation * Vector3(c.x * s.x, c.y * s.y, c.z * s.z)));
    };
    return Ask().Penetration(colliderA, pose(colliderA, positionA, rotationA), colliderB,
                             pose(colliderB, positionB, rotationB), direction, distance);
}

}  // namespace engine
