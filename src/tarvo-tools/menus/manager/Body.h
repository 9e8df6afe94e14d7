#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace TarvoTools::Menus {

/// The animated part of a menu panel: the rectangle transitions move and scale and the opacity group
/// they fade. Both are designer references.
class Body : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
};

}  // namespace TarvoTools::Menus
