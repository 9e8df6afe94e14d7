#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsId.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
namespace physics { class World; }

/// A shape in the physics world. Without a `Rigidbody` on its object or an ancestor it is static
/// (it follows its transform at every physics step, or at `Physics::SyncTransforms`); with one it is
/// part of that body's compound shape. A trigger collider never pushes anything: it is only found by
/// queries that accept triggers. Its layer is its scene object's layer.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    /// The body this collider moves with, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    /// Its place in the physics world while it is registered there.
    physics::Id physicsId() const { return physicsId_; }

    /// Centre of the shape in the collider object's local space (not used by mesh colliders).
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

protected:
    Collider() = default;
    /// The Bullet shape of the collider in world scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) const = 0;
    /// Resizes `shape`, made by `BuildShape`, to a new world scale in place, so that colliders whose
    /// scale animates allocate nothing; false when the shape cannot, and it is built again.
    virtual bool ResizeShape(btCollisionShape& /*shape*/, const Vector3& /*lossyScale*/) const { return false; }
    /// Rebuilds the shape after a dimension changed.
    void ShapeChanged();
    /// Sets a dimension that must not be negative, or reports the bad value and keeps the old one.
    void SetDimension(float& dimension, float value, const char* what);

private:
    /// The world builds and resizes the shape through the two hooks above.
    friend class physics::World;
    bool isTrigger_ = false;
    Vector3 center_ = Vector3::zero();
    physics::Id physicsId_;
};

}  // namespace engine
