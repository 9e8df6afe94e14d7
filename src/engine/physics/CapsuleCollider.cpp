/*
 * Turns a radius, a full height and an axis into a Bullet capsule in world scale. The setters
 * store a value only after a range check and then call ShapeChanged, so the world hears of
 * accepted values alone.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) { SetDimension(radius_, radius, "CapsuleCollider radius"); }

void CapsuleCollider::SetHeight(float height) { SetDimension(height_, height, "CapsuleCollider height"); }

void CapsuleCollider::SetDirection(int axis) {
    // BuildShape indexes an array of three scales with direction_, so a value outside this range
    // must not be stored.
    if (axis < 0 || axis > 2) {
        Log::Error(Log::Format("{0}: CapsuleCollider direction must be 0, 1 or 2, is {1}", name(), axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& s) const {
    // A mirrored object has negative scale factors, and a shape's size needs their absolute value.
    const float scales[3] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const float along = scales[direction_];
    // For direction 1 the other two axes are 2 and 0. A capsule is round, so it takes the larger
    // of their scales.
    const float across = std::max(scales[(direction_ + 1) % 3], scales[(direction_ + 2) % 3]);
    // With radius 0.5, height 2, direction 1 and scale (1, 3, 2), the radius becomes 0.5 * 2 = 1
    // and the distance below 2 * 3 - 2 * 1 = 4.
    const float radius = radius_ * across;
    // Bullet's height is the distance between the cap centres.
    const float between = std::max(0.0f, height_ * along - 2.0f * radius);
    switch (direction_) {
        case 0: return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2: return std::make_unique<btCapsuleShapeZ>(radius, between);
        default: return std::make_unique<btCapsuleShape>(radius, between);
    }
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CapsuleCollider) {
    type.Base<engine::Collider>();
    type.Property("radius", &engine::CapsuleCollider::radius, &engine::CapsuleCollider::SetRadius);
    type.Property("height", &engine::CapsuleCollider::height, &engine::CapsuleCollider::SetHeight);
    type.Property("direction", &engine::CapsuleCollider::direction, &engine::CapsuleCollider::SetDirection);
}
