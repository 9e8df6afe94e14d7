#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule around `center`: `height` is the full length, caps included, along the local axis
/// `direction` (0 = X, 1 = Y, 2 = Z). A height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    /// Axis of the capsule; anything outside 0–2 is reported and ignored.
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
