#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::physics {

/// The signed distance between the surfaces of the sphere (`centre`, `radius`) and `shape` placed at
/// `pose` (negative when they overlap, by the depth of the overlap), for the shapes whose nearest
/// feature is found in a few steps: spheres, capsules and boxes without a rounding margin. False for
/// any other shape, which the caller hands to Bullet's general pair test. Overlap tests ask this
/// first because a general pair test costs an algorithm set-up and a GJK run.
bool SphereDistanceTo(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose,
                      btScalar& distance);

}  // namespace engine::physics
