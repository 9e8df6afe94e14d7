/*
 * Answers what the canvas groups over a component add up to: its alpha, and whether it may be
 * interacted with or hit. The three queries share one walk up the parents and differ only in the
 * visitor they pass. Nothing is cached, so a changed flag or parent counts from the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

/// Visits the enabled groups from `component`'s object up to the root, stopping after a group that
/// ignores its parents; `visit` returns false to stop early.
template <class Visit>
void ForEachGroupAbove(const Component& component, Visit&& visit) {
    for (const Transform* t = &component.transform(); t; t = t->parent()) {
        const auto* group = t->sceneObject().GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
        // either.
        if (!group || !group->enabled()) continue;
        // The group is visited before its ignoreParentGroups is tested, so its own values still
        // count.
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const Component& component) {
    float result = 1.0f;
    ForEachGroupAbove(component, [&](const CanvasGroup& g) { result *= std::clamp(g.alpha, 0.0f, 1.0f); return true; });
    return result;
}

bool CanvasGroup::AllowsInteraction(const Component& component) {
    bool result = true;
    // The assignment is also the return value, so the first false is kept and ends the walk.
    ForEachGroupAbove(component, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::AllowsRaycasts(const Component& component) {
    bool result = true;
    ForEachGroupAbove(component, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::CanvasGroup) {
    type.Base<engine::Behaviour>();
    type.Field("alpha", &engine::CanvasGroup::alpha);
    type.Field("interactable", &engine::CanvasGroup::interactable);
    type.Field("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &engine::CanvasGroup::ignoreParentGroups);
}
