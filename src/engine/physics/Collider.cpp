/*
 * Keeps a collider's entry in the physics world in step with its enabled state, trigger flag and
 * dimensions. OnEnable registers it through World::Get and stores the id. The other methods look
 * the world up with IfExists and skip the world's part when there is none, so values can be set
 * before any world exists.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/internal/World.h"

namespace engine {

Collider::~Collider() {
    if (auto* world = physics::World::IfExists()) world->Unregister(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged flag must not cost a new registration, which also replaces the id.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    // A trigger leaves its body's compound for an object of its own, or joins it again.
    if (auto* world = physics::World::IfExists(); world && world->Entry(*this)) {
        world->Unregister(*this);
        physicsId_ = world->Register(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    auto* world = physics::World::IfExists();
    return world ? world->BodyOf(*this) : nullptr;
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (auto* world = physics::World::IfExists()) world->ShapeChanged(*this);
}

void Collider::SetDimension(float& dimension, float value, const char* what) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(value >= 0)) {
        Log::Error(Log::Format("{0}: {1} must not be below 0, is {2}", name(), what, value));
        return;
    }
    dimension = value;
    ShapeChanged();
}

void Collider::OnEnable() { physicsId_ = physics::World::Get().Register(*this); }

void Collider::OnDisable() {
    if (auto* world = physics::World::IfExists()) world->Unregister(*this);
    // Clears the id, since the entry it named has been removed.
    physicsId_ = {};
}

void Collider::OnTransformParentChanged() {
    if (auto* world = physics::World::IfExists()) world->MembershipChanged();
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Collider) {
    type.Base<engine::Behaviour>();
    type.Property("isTrigger", &engine::Collider::isTrigger, &engine::Collider::SetIsTrigger);
    type.Property("center", &engine::Collider::center, &engine::Collider::SetCenter);
}
