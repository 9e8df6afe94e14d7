#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(size.x >= 0 && size.y >= 0 && size.z >= 0)) {
        Log::Error(Log::Format("{0}: BoxCollider size must not be negative, is ({1}, {2}, {3})", name(), size.x, size.y,
                               size.z));
        return;
    }
    size_ = size;
    ShapeChanged();
}

namespace {
btVector3 HalfExtents(const Vector3& size, const Vector3& s) {
    return {0.5f * size.x * std::fabs(s.x), 0.5f * size.y * std::fabs(s.y), 0.5f * size.z * std::fabs(s.z)};
}
/// Bullet's box for these half extents, without a rounding margin: queries against boxes are exact
/// at edges and corners.
btBoxShape BuildBox(const btVector3& halfExtents) {
    btBoxShape box(halfExtents);
    box.setMargin(0);
    return box;
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& s) const {
    return std::make_unique<btBoxShape>(BuildBox(HalfExtents(size_, s)));
}

bool BoxCollider::ResizeShape(btCollisionShape& shape, const Vector3& s) const {
    // The dimensions a new shape would get, to the last bit: Bullet's box takes its margin off the
    // half extents and puts it back, which rounds. A box on the stack allocates nothing.
    const auto fresh = BuildBox(HalfExtents(size_, s));
    static_cast<btBoxShape&>(shape).setImplicitShapeDimensions(fresh.getImplicitShapeDimensions());
    return true;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::BoxCollider) {
    type.Base<engine::Collider>();
    type.Property("size", &engine::BoxCollider::size, &engine::BoxCollider::SetSize);
}
