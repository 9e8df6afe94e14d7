#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

/// A control that calls `onClick` when tapped, if it and every canvas group above it are
/// interactable. It needs a raycast-target graphic on its object or below to be hit.
class Button : public Behaviour, public PointerHandler {
public:
    bool interactable = true;
    UIEvent onClick;

    /// Whether a tap would click it now: enabled, interactable, not gated by a canvas group.
    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& data) override;

    bool usesFrameHooks() const override { return false; }
};

}  // namespace engine
