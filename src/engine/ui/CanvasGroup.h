#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Fades and gates a whole subtree: alphas of nested groups multiply, and a group that is not
/// interactable or does not block raycasts switches that off for everything under it, unless a
/// group below sets `ignoreParentGroups`.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Product of the alphas of the enabled groups over `component` (its own object included).
    static float EffectiveAlpha(const Component& component);
    /// False when an enabled group over `component` is not interactable.
    static bool AllowsInteraction(const Component& component);
    /// False when an enabled group over `component` lets pointers through.
    static bool AllowsRaycasts(const Component& component);
};

}  // namespace engine
