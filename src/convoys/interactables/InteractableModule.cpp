/*
 * Supplies the default module behaviour: remember the owner and ignore the contact.
 */
#include "convoys/interactables/InteractableModule.h"

#include "convoys/interactables/Interactable.h"
#include "engine/content/TypeRegistry.h"

namespace Convoys::Interactables {

Interactable* InteractableModule::GetInteractable() const { return interactable.Get(); }

// An override that neither calls this nor sets `interactable` leaves `GetInteractable` returning
// null.
void InteractableModule::Initialize(Interactable* owner) { interactable = owner; }

void InteractableModule::OnInteract(Convoy* /*convoy*/) {}

}  // namespace Convoys::Interactables

ENGINE_REGISTER_TYPE(Convoys::Interactables::InteractableModule) { type.Base<engine::Behaviour>(); }
