/*
 * Scales a rectangle uniformly to fit the rectangle of its parent. FindRectangles caches both on
 * Awake and again when the parent changes, and each dimension change then recomputes the scale
 * from that pair.
 */
#include "tarvo-tools/menus/utils/FitInParent.h"

#include <algorithm>

#include "brisk/helpers/RangeField.h"
#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Menus::Utils {

void FitInParent::FindRectangles() {
    // Either cast gives null when the transform is not a RectTransform, and UpdateChildScale then
    // leaves the scale alone.
    child = dynamic_cast<engine::RectTransform*>(&transform());
    parent = dynamic_cast<engine::RectTransform*>(transform().parent());
}

void FitInParent::UpdateChildScale() {
    engine::RectTransform* fitted = child.Get();
    const engine::RectTransform* container = parent.Get();
    if (!fitted || !container) return;
    const engine::Rect parentArea = container->rect();
    const engine::Rect childArea = fitted->rect();
    if (parentArea.width <= 0 || parentArea.height <= 0 || childArea.width <= 0 || childArea.height <= 0) return;
    const float widthScale = scaleRange.Clamp(parentArea.width / childArea.width);
    const float heightScale = scaleRange.Clamp(parentArea.height / childArea.height);
    float scale = 0;
    // With both directions on, the tighter ratio wins: a 200 by 100 parent and a 400 by 100 child
    // give 0.5 and 1, so 0.5 is used.
    if (fitInWidth && fitInHeight)
        scale = std::min(widthScale, heightScale);
    else if (fitInWidth)
        scale = widthScale;
    else if (fitInHeight)
        scale = heightScale;
    else
        return;
    fitted->SetLocalScale({scale, scale, scale});
}

}  // namespace TarvoTools::Menus::Utils

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::FitInParent) {
    using FitInParent = TarvoTools::Menus::Utils::FitInParent;
    type.Base<engine::Behaviour>();
    type.Field("fitInWidth", &FitInParent::fitInWidth);
    type.Field("fitInHeight", &FitInParent::fitInHeight);
    BriskKit::AddRangeField(type, "scaleRange", &FitInParent::scaleRange);
}
