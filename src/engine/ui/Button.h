#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/signals/Event.h"

namespace engine {

/// A control that raises `onClick` when tapped, if it and every canvas group above it are
/// interactable. It needs a raycast-target graphic on its object or below to be hit. Content wires
/// `onClick`; code may listen to it too.
class Button : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    Event<> onClick;

    /// Whether a tap would click it now: enabled, interactable, not gated by a canvas group.
    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
