#pragma once
#include <string>
#include <vector>

#include "convoys/interactables/Interactable.h"
#include "convoys/interactables/InteractableModule.h"

namespace ConvoyTesting {

/// An interactable module that records each reaction: its label in a shared list, whether the
/// trigger was still on, and the convoy it reacted to.
class RecordingModule : public Convoys::Interactables::InteractableModule {
public:
    static std::vector<std::string>& Reactions() {
        static std::vector<std::string> reactions;
        return reactions;
    }

    std::string label;
    bool triggerWasActive = true;
    Convoys::Convoy* lastConvoy = nullptr;

    void OnInteract(Convoys::Convoy* convoy) override {
        InteractableModule::OnInteract(convoy);
        const Convoys::Interactables::Interactable* owner = GetInteractable();
        triggerWasActive = owner && owner->interactableTrigger && owner->interactableTrigger->activeSelf();
        lastConvoy = convoy;
        Reactions().push_back(label);
    }
};

}  // namespace ConvoyTesting
