#include "engine/physics/internal/SphereDistance.h"

#include <cmath>

namespace engine::physics {
namespace {

/// How far a point `local` (in the box's frame) is outside the box of `half` extents; inside, minus
/// its distance to the nearest face.
btScalar BoxDistance(const btVector3& local, const btVector3& half) {
    const btVector3 outside(std::fmax(std::fabs(local.x()) - half.x(), btScalar(0)),
                            std::fmax(std::fabs(local.y()) - half.y(), btScalar(0)),
                            std::fmax(std::fabs(local.z()) - half.z(), btScalar(0)));
    if (!outside.isZero()) return outside.length();
    return -std::fmin(half.x() - std::fabs(local.x()),
                      std::fmin(half.y() - std::fabs(local.y()), half.z() - std::fabs(local.z())));
}

}  // namespace

bool SphereDistanceTo(const btVector3& centre, btScalar radius, const btCollisionShape& shape, const btTransform& pose,
                      btScalar& distance) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            distance = (centre - pose.getOrigin()).length() - radius - static_cast<const btSphereShape&>(shape).getRadius();
            return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            // The distance to the capsule's core segment on its up axis, less both radii.
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int up = capsule.getUpAxis();
            btVector3 local = pose.invXform(centre);
            local[up] -= btClamped(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
            distance = local.length() - radius - capsule.getRadius();
            return true;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            if (box.getMargin() != 0) return false;  // a rounded box is another shape
            distance = BoxDistance(pose.invXform(centre), box.getHalfExtentsWithMargin()) - radius;
            return true;
        }
        default: return false;
    }
}

}  // namespace engine::physics
