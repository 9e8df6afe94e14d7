#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box of full extents `size` around `center`, scaled with the object.
class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) const override;
    bool ResizeShape(btCollisionShape& shape, const Vector3& lossyScale) const override;

private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
