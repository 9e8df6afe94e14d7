#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Convoys {
class Convoy;
}

namespace Convoys::Interactables {

class Interactable;

/// One reaction of an interactable to the convoy (an obstacle hit, the arrival). Sits on the same
/// scene object as its `Interactable`, which hands itself over when it is created.
class InteractableModule : public engine::Behaviour {
public:
    /// The owning interactable, set by `Initialize`.
    engine::Ref<Interactable> interactable;

    /// The owning interactable, or nullptr before `Initialize` or once it is gone.
    Interactable* GetInteractable() const;

    /// Stores the owner.
    virtual void Initialize(Interactable* owner);
    /// What the contact with `convoy` does; nothing by default.
    virtual void OnInteract(Convoy* convoy);

protected:
    InteractableModule() = default;
};

}  // namespace Convoys::Interactables
