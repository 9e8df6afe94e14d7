/*
 * Builds a Bullet sphere from a scaled radius and exposes that radius to the type registry as
 * "radius".
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) { SetDimension(radius_, radius, "SphereCollider radius"); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& s) const {
    // Absolute values keep a mirrored scale positive: (-3, 1, 2) gives 3, so radius 0.5 becomes
    // 1.5.
    const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return std::make_unique<btSphereShape>(radius_ * scale);
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::SphereCollider) {
    type.Base<engine::Collider>();
    type.Property("radius", &engine::SphereCollider::radius, &engine::SphereCollider::SetRadius);
}
