/*
 * Collects the modules on its scene object when it wakes and, on contact, switches its trigger off
 * and passes the convoy to each module still alive.
 */
#include "convoys/interactables/Interactable.h"

#include "convoys/interactables/InteractableModule.h"
#include "engine/content/TypeRegistry.h"

namespace Convoys::Interactables {

// Gathers only to learn the count; clearing keeps the capacity, so `Awake` can gather again
// without growing either list.
void Interactable::PrepareWake() {
    GetComponents(gathered_);
    interactableModules.reserve(gathered_.size());
    gathered_.clear();
}

void Interactable::Awake() {
    gathered_.clear();
    GetComponents(gathered_);
    interactableModules.assign(gathered_.begin(), gathered_.end());
    for (InteractableModule* module : gathered_) module->Initialize(this);
}

void Interactable::SetTriggerActive(bool value) {
    if (engine::SceneObject* trigger = interactableTrigger.Get()) trigger->SetActive(value);
}

void Interactable::Interact(Convoy* convoy) {
    // Done before the modules run, so a module that arms the trigger again is not overruled.
    SetTriggerActive(false);
    for (const engine::Ref<InteractableModule>& module : interactableModules)
        if (InteractableModule* live = module.Get()) live->OnInteract(convoy);
}

}  // namespace Convoys::Interactables

ENGINE_REGISTER_TYPE(Convoys::Interactables::Interactable) {
    using Convoys::Interactables::Interactable;
    type.Base<engine::Behaviour>();
    type.Field("interactableTrigger", &Interactable::interactableTrigger);
}
