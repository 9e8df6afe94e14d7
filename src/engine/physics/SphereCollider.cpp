/*
 * Supplies the Bullet sphere for a collider, sized from its radius and the object's scale, either
 * newly built or resized in place.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"

namespace engine {

void SphereCollider::SetRadius(float radius) { SetDimension(radius_, radius, "SphereCollider radius"); }

namespace {
/// A sphere stays round: the largest axis of the scale sizes it.
float MaxAbs(const Vector3& s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }
}  // namespace

// With radius 0.5 and scale (1, -3, 2) the sphere gets radius 1.5; the sign is dropped.
std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& s) const {
    return std::make_unique<btSphereShape>(radius_ * MaxAbs(s));
}

bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vector3& s) const {
    // The cast is unchecked, so the shape must be one that BuildShape made.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(radius_ * MaxAbs(s));
    return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::SphereCollider) {
    type.Base<engine::Collider>();
    type.Property("radius", &engine::SphereCollider::radius, &engine::SphereCollider::SetRadius);
}
