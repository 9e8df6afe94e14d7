/*
 * Keeps a body's settings in the component and its motion in the Bullet body that the physics
 * world holds for it. Setters store a value, then hand the component to the world; velocities,
 * forces and poses look up the world entry at the time of the call. Without an entry, as before
 * OnEnable or after OnDisable, velocity and force writes are dropped, velocities read as zero and
 * poses come from the transform. Kinematic moves are left as targets on the entry for the next
 * step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/internal/World.h"

namespace engine {
namespace {

// The pointer is looked up afresh for each use and not stored, since a reset or OnDisable ends the
// entry. Null means no world or no registration.
physics::BodyEntry* EntryOf(const Rigidbody& rigidbody) {
    auto* world = physics::World::IfExists();
    return world ? world->Body(rigidbody) : nullptr;
}

/// Whether a velocity write (`current` → `value`) is to be made, waking the body when it must. A
/// value the body already has, or a stop, wakes nothing: code that writes a body's rest velocity
/// every step would otherwise hold it (and every body leaning on it) awake for good. Any other
/// value wakes the body and starts its sleep countdown again.
bool TakesVelocity(btRigidBody& body, const btVector3& current, const btVector3& value) {
    if (value == current) return false;
    if (!value.isZero()) body.activate(true);
    return true;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // IfExists rather than Get: destroying a body after the world was reset must not make a new
    // world.
    if (auto* world = physics::World::IfExists()) world->Unregister(*this);
}

void Rigidbody::OnEnable() { physicsId_ = physics::World::Get().Register(*this); }

void Rigidbody::OnDisable() {
    if (auto* world = physics::World::IfExists()) world->Unregister(*this);
    // Cleared after Unregister, because the id is what the world finds the component by.
    physicsId_ = {};
}

void Rigidbody::OnTransformParentChanged() {
    // A new parent can change which body the colliders in this tree belong to.
    if (auto* world = physics::World::IfExists()) world->MembershipChanged();
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused along with zero and negatives; the old mass
    // then stays.
    if (!(mass > 0)) {
        Log::Error(Log::Format("{0}: Rigidbody mass must be above 0, is {1}", name(), mass));
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) { drag_ = drag; SettingsChanged(); }
void Rigidbody::SetAngularDrag(float drag) { angularDrag_ = drag; SettingsChanged(); }
void Rigidbody::SetUseGravity(bool use) { useGravity_ = use; SettingsChanged(); }
void Rigidbody::SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; SettingsChanged(); }
void Rigidbody::SetDetectCollisions(bool detect) { detectCollisions_ = detect; SettingsChanged(); }
void Rigidbody::SetConstraints(std::int32_t constraints) { constraints_ = constraints; SettingsChanged(); }

void Rigidbody::SettingsChanged() {
    // The field must be set before this call, as the world receives the component and not the new
    // value. With no world the value just waits in the field.
    if (auto* world = physics::World::IfExists()) world->BodyChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    const auto* entry = EntryOf(*this);
    return entry ? physics::FromBullet(entry->body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (auto* entry = EntryOf(*this); entry && !isKinematic_) {
        const btVector3 value = physics::ToBullet(velocity);
        if (!TakesVelocity(*entry->body, entry->body->getLinearVelocity(), value)) return;
        entry->body->setLinearVelocity(value);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const auto* entry = EntryOf(*this);
    return entry ? physics::FromBullet(entry->body->getAngularVelocity()) * Mathf::Rad2Deg : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
    if (auto* entry = EntryOf(*this); entry && !isKinematic_) {
        // Bullet works in radians, so 180 degrees per second is stored as about 3.14;
        // angularVelocity converts back.
        const btVector3 value = physics::ToBullet(degreesPerSecond * Mathf::Deg2Rad);
        if (!TakesVelocity(*entry->body, entry->body->getAngularVelocity(), value)) return;
        entry->body->setAngularVelocity(value);
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    auto* entry = EntryOf(*this);
    if (!entry || isKinematic_) return;
    btRigidBody& body = *entry->body;
    const btVector3 f = physics::ToBullet(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on a 2 kg body becomes a
        // force of 6 N, which again yields 3 m/s².
        case ForceMode::Acceleration: body.applyCentralForce(f * mass_); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + f); break;
    }
    body.activate(true);
}

Vector3 Rigidbody::position() const {
    const auto* entry = EntryOf(*this);
    return entry ? physics::FromBullet(entry->TransformPose().getOrigin()) : transform().position();
}

Quaternion Rigidbody::rotation() const {
    const auto* entry = EntryOf(*this);
    return entry ? physics::FromBullet(entry->TransformPose().getRotation()) : transform().rotation();
}

void Rigidbody::SetPosition(const Vector3& position) {
    transform().SetPosition(position);
    // A target left by an earlier MovePosition would otherwise pull the body away again in the
    // next step. A pending rotation target stays.
    if (auto* entry = EntryOf(*this)) entry->hasMoveTarget = false;
    Teleport();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
    if (auto* entry = EntryOf(*this)) entry->hasRotateTarget = false;
    Teleport();
}

void Rigidbody::Teleport() {
    auto* entry = EntryOf(*this);
    if (!entry) return;
    // Placed without a velocity of its own: no sweep, nothing pushed.
    entry->position = transform().position();
    entry->rotation = transform().rotation();
    const btTransform pose = entry->BulletPose(entry->position, entry->rotation);
    entry->body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
    // only the first would turn the jump into a huge speed.
    entry->body->setInterpolationWorldTransform(pose);
    entry->body->activate(true);
}

void Rigidbody::MovePosition(const Vector3& position) {
    auto* entry = EntryOf(*this);
    // Only a registered kinematic body can be swept; any other is teleported at once.
    if (!entry || !isKinematic_) {
        SetPosition(position);
        return;
    }
    entry->hasMoveTarget = true;
    entry->moveTarget = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    auto* entry = EntryOf(*this);
    if (!entry || !isKinematic_) {
        SetRotation(rotation);
        return;
    }
    entry->hasRotateTarget = true;
    // Only the target is recorded here, so of several calls before a step the last one wins.
    entry->rotateTarget = Quaternion::Normalize(rotation);
}

}  // namespace engine

// Values written through the registry pass through the setters, so a mass of 0 is reported and the
// previous mass kept.
ENGINE_REGISTER_TYPE(engine::Rigidbody) {
    type.Base<engine::Component>();
    type.Property("mass", &engine::Rigidbody::mass, &engine::Rigidbody::SetMass);
    type.Property("drag", &engine::Rigidbody::drag, &engine::Rigidbody::SetDrag);
    type.Property("angularDrag", &engine::Rigidbody::angularDrag, &engine::Rigidbody::SetAngularDrag);
    type.Property("useGravity", &engine::Rigidbody::useGravity, &engine::Rigidbody::SetUseGravity);
    type.Property("isKinematic", &engine::Rigidbody::isKinematic, &engine::Rigidbody::SetIsKinematic);
    type.Property("detectCollisions", &engine::Rigidbody::detectCollisions, &engine::Rigidbody::SetDetectCollisions);
    type.Property("constraints", &engine::Rigidbody::constraints, &engine::Rigidbody::SetConstraints);
}
