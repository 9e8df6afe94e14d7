/*
 * Keeps the obstacle listed while it is enabled, tells whether it has left its starting place, and
 * passes a contact on to the convoy; an explosion takes it out of physics and raises its event
 * once.
 */
#include "convoys/interactables/modules/Obstacle.h"

#include "convoys/Convoy.h"
#include "convoys/interactables/Interactable.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledList.h"

namespace Convoys::Interactables::Modules {

void Obstacle::Start() { initialPosition = transform().position(); }

void Obstacle::OnEnable() { engine::EnabledList<Obstacle>::Add(this); }
void Obstacle::OnDisable() { engine::EnabledList<Obstacle>::Remove(this); }
void Obstacle::PrepareWake() { engine::EnabledList<Obstacle>::Expect(); }
std::span<Obstacle* const> Obstacle::Enabled() { return engine::EnabledList<Obstacle>::All(); }

// Compares squares and so needs no root: a shift of 0.6 on x and 0.5 on z gives 0.61, which counts
// as moved, while 0.5 on one axis gives 0.25 and does not.
bool Obstacle::HasMoved() const { return (transform().position() - initialPosition).sqrMagnitude() > kMovedSqrDistance; }

void Obstacle::OnInteract(Convoy* convoy) {
    InteractableModule::OnInteract(convoy);
    if (convoy) convoy->GetHit(this);
}

void Obstacle::Explode() {
    // Repeated on every call, ahead of the `hasExploded` check, so an obstacle armed again since
    // its first blast is disarmed all the same.
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    if (Interactable* owner = GetInteractable()) owner->SetTriggerActive(false);
    // A blast finds an obstacle once per collider it overlaps; it flies away only once.
    if (hasExploded) return;
    hasExploded = true;
    onExplode.Invoke();
}

}  // namespace Convoys::Interactables::Modules

ENGINE_REGISTER_TYPE(Convoys::Interactables::Modules::Obstacle) {
    using Convoys::Interactables::Modules::Obstacle;
    type.Base<Convoys::Interactables::InteractableModule>();
    type.Field("rigidbody", &Obstacle::rigidbody);
    type.Field("usefullObject", &Obstacle::usefullObject);
    type.Field("onPusherHit", &Obstacle::onPusherHit);
    type.Field("onExplode", &Obstacle::onExplode);
}
