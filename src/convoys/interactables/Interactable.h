#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Convoys {
class Convoy;
}

namespace Convoys::Interactables {

class InteractableModule;

/// Something the convoy's sweep can run into. Its trigger child is what the sweep finds; the first
/// contact disarms it, so each interactable reacts once unless something arms it again. What the
/// contact does is up to the modules on the same scene object, called in component order.
class Interactable : public engine::Behaviour {
public:
    /// The child carrying the trigger collider(s) on the convoy's sweep layers.
    engine::Ref<engine::SceneObject> interactableTrigger;
    /// The modules on this object, in component order; filled when the component is created.
    std::vector<engine::Ref<InteractableModule>> interactableModules;

    /// Arms or disarms the interactable by switching its trigger object on or off.
    void SetTriggerActive(bool value);
    /// The convoy reached it: disarms the trigger, then lets every module react, in order.
    void Interact(Convoy* convoy);

    /// Makes room for the module list `Awake` gathers.
    void PrepareWake() override;
    void Awake() override;

private:
    /// The modules as `Awake` finds them, kept so gathering them again does not allocate.
    std::vector<InteractableModule*> gathered_;
};

}  // namespace Convoys::Interactables
