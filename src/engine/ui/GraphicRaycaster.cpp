/*
 * Finds the topmost graphic under a screen point, and keeps a shared list of raycasters that
 * enabling joins and disabling leaves. A query gathers the graphics of its subtree and walks them
 * backwards, so the first one to pass every test is the answer.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/content/TypeRegistry.h"
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

std::vector<GraphicRaycaster*>& Registry() {
    static std::vector<GraphicRaycaster*> raycasters;
    return raycasters;
}

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

const std::vector<GraphicRaycaster*>& GraphicRaycaster::active() { return Registry(); }

void GraphicRaycaster::OnEnable() {
    auto& raycasters = Registry();
    // Enabling twice changes nothing, so each raycaster is listed once and keeps its place.
    if (std::find(raycasters.begin(), raycasters.end(), this) == raycasters.end()) raycasters.push_back(this);
}

void GraphicRaycaster::OnDisable() { std::erase(Registry(), this); }

Graphic* GraphicRaycaster::RaycastTopmost(Vector2 screenPoint) {
    graphics_.clear();
    GetComponentsInChildren(graphics_);
    // Depth-first order is draw order, so the last hit is on top.
    for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        if (!graphic->ContainsScreenPoint(screenPoint)) continue;
        // A refusal here continues the walk instead of ending it, so a graphic drawn beneath a
        // pass-through group can still be hit.
        if (!CanvasGroup::AllowsRaycasts(*graphic)) continue;
        return graphic;
    }
    return nullptr;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::GraphicRaycaster) {
    type.Base<engine::Behaviour>();
}
