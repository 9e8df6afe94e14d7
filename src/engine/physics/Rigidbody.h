#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsId.h"

namespace engine {

class Collider;

/// Axes a body may not move along or turn about, combinable as bits.
enum RigidbodyConstraints : std::int32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

/// How `AddForce` applies its vector.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

/// A body of the physics world made of every non-trigger collider on its object and its children
/// (down to a child with a body of its own). Dynamic bodies are simulated and their transform is
/// written back after each physics step; kinematic ones are moved by code — `MovePosition` and
/// `MoveRotation` sweep them to the target during the next step, pushing dynamic bodies aside.
class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    /// Mass in kilograms; values not above 0 are reported and ignored.
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    /// Off: the body and its colliders are out of the world (no contacts, no query hits).
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);
    std::int32_t constraints() const { return constraints_; }
    void SetConstraints(std::int32_t constraints);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in degrees per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& degreesPerSecond);
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    /// Where the body is in the world now (its last simulated pose, or the last one set).
    Vector3 position() const;
    /// Teleports the body and its transform at once, without sweeping.
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    /// Moves a kinematic body to `position` during the next physics step (teleports a dynamic one).
    void MovePosition(const Vector3& position);
    /// Turns a kinematic body to `rotation` during the next physics step.
    void MoveRotation(const Quaternion& rotation);

    /// Its place in the physics world while it is registered there.
    physics::Id physicsId() const { return physicsId_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    /// Hands changed settings to the world body.
    void SettingsChanged();
    /// Places the world body where the transform is now.
    void Teleport();
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    std::int32_t constraints_ = None;
    physics::Id physicsId_;
};

}  // namespace engine
