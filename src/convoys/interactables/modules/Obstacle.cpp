/*
 * Turns an interaction into a hit on the convoy, and tracks whether a physics object has left its
 * starting place. Start must have recorded that place before HasMoved means anything.
 */
#include "convoys/interactables/modules/Obstacle.h"

#include "convoys/Convoy.h"
#include "convoys/interactables/Interactable.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace Convoys::Interactables::Modules {

void Obstacle::Start() { initialPosition = transform().position(); }

// Squared lengths avoid a square root. An offset of (0.5, 0, 0.5) gives exactly 0.5 and does not
// count yet, because the test is strict.
bool Obstacle::HasMoved() const { return (transform().position() - initialPosition).sqrMagnitude() > kMovedSqrDistance; }

void Obstacle::OnInteract(Convoy* convoy) {
    InteractableModule::OnInteract(convoy);
    if (convoy) convoy->GetHit(this);
}

void Obstacle::Explode() {
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetIsKinematic(true);
        body->SetDetectCollisions(false);
    }
    if (Interactable* owner = GetInteractable()) owner->SetTriggerActive(false);
}

}  // namespace Convoys::Interactables::Modules

ENGINE_REGISTER_TYPE(Convoys::Interactables::Modules::Obstacle) {
    using Convoys::Interactables::Modules::Obstacle;
    type.Base<Convoys::Interactables::InteractableModule>();
    type.Field("rigidbody", &Obstacle::rigidbody);
    type.Field("usefullObject", &Obstacle::usefullObject);
}
