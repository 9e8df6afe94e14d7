/*
 * Gives drawable UI components their hit test and final colour. Screen points are taken into the
 * rect's local space, so position, scale and rotation are accounted for.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Graphic::ToLocal(Vector2 screenPoint, Vector2& local) const {
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&transform());
    if (!rectTransform) return false;
    const Vector3 point = rectTransform->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    local = {point.x, point.y};
    return true;
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint) const {
    Vector2 local;
    if (!ToLocal(screenPoint, local)) return false;
    // The static cast relies on ToLocal having succeeded, which proves the transform is a
    // RectTransform.
    const Rect area = static_cast<const RectTransform&>(transform()).rect();
    // All four edges count as inside.
    return local.x >= area.xMin() && local.x <= area.xMax() && local.y >= area.yMin() && local.y <= area.yMax();
}

Color Graphic::drawnColor() const {
    Color result = color;
    // Only alpha is faded; the stored color stays unchanged.
    result.a *= CanvasGroup::EffectiveAlpha(*this);
    return result;
}

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Graphic) {
    type.Base<engine::Behaviour>();
    type.Field("color", &engine::Graphic::color);
    type.Field("raycastTarget", &engine::Graphic::raycastTarget);
}
