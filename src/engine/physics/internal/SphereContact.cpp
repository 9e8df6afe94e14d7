#include "engine/physics/internal/SphereContact.h"

#include <cmath>

namespace engine::physics {
namespace {

/// The contact of the sphere with a ball of `otherRadius` around `point` (all in one frame).
void AgainstBall(const btVector3& centre, btScalar radius, const btVector3& point, btScalar otherRadius,
                 SphereContact& contact) {
    const btVector3 apart = centre - point;
    const btScalar length = apart.length();
    contact.distance = length - radius - otherRadius;
    // Concentric: any direction separates them; up is as good as any.
    contact.normal = length > SIMD_EPSILON ? apart / length : btVector3(0, 1, 0);
}

/// The contact of the sphere, its centre `local` in the box's frame, with the box of `half` extents.
void AgainstBox(const btVector3& local, btScalar radius, const btVector3& half, SphereContact& contact) {
    const btVector3 closest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    if (closest != local) {
        AgainstBall(local, radius, closest, 0, contact);
        return;
    }
    // The centre is inside: out through the nearest face.
    int axis = 0;
    btScalar nearest = half[0] - std::fabs(local[0]);
    for (int i = 1; i < 3; ++i)
        if (const btScalar depth = half[i] - std::fabs(local[i]); depth < nearest) {
            nearest = depth;
            axis = i;
        }
    contact.distance = -nearest - radius;
    contact.normal = btVector3(0, 0, 0);
    contact.normal[axis] = local[axis] < 0 ? -1 : 1;
}

}  // namespace

bool SphereContactWith(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose,
                       SphereContact& contact) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            AgainstBall(centre, radius, pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius(), contact);
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            const btScalar half = capsule.getHalfHeight();
            btVector3 axis(0, 0, 0);
            axis[up] = 1;
            const btVector3 local = pose.invXform(centre);
            const btVector3 onSegment = axis * btClamped(local[up], -half, half);
            AgainstBall(centre, radius, pose(onSegment), capsule.getRadius(), contact);
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            if (box.getMargin() != 0) return false;  // a rounded box is another shape
            AgainstBox(pose.invXform(centre), radius, box.getHalfExtentsWithMargin(), contact);
            contact.normal = pose.getBasis() * contact.normal;
            return true;
        }
        default: return false;
    }
}

}  // namespace engine::physics
