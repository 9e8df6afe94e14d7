#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::physics {

/// How a sphere stands to a placed shape: the signed distance between their surfaces (negative
/// when they overlap, by the depth of the overlap) and the unit direction that moves the sphere
/// away from the shape fastest.
struct SphereContact {
    btScalar distance = 0;
    btVector3 normal{0, 1, 0};
};

/// The exact contact of the sphere (`centre`, `radius`) with `shape` placed at `pose`, for the shapes
/// whose closest feature is found in a few steps: spheres, capsules and boxes without a rounding
/// margin. False for any other shape, which the caller hands to Bullet's general pair test.
/// Queries ask this first because a general pair test costs an algorithm set-up and a GJK run.
bool SphereContactWith(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose,
                       SphereContact& contact);

}  // namespace engine::physics
