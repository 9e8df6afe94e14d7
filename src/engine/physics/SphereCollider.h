#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere around `center`; the radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) const override;
    bool ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
