#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

/// Implemented by components that react to fingers on UI. The event system sends each event to every
/// handler on the object nearest the hit graphic that has one (its own object first, then up the
/// parents), so a button with a label catches taps on the label, and a button and the component
/// animating it both hear the same finger.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// A finger went down and came up on the same handling object.
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace engine
