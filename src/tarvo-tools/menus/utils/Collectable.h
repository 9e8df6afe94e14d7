#pragma once
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "tarvo-tools/core/patterns/Prototype.h"

namespace TarvoTools::Menus::Utils {

/// One flying element of a `Collect` burst (a coin, a bill): a pooled copy of a template that the
/// burst places, fades, scales and flies.
class Collectable : public Core::DesignPatterns::Prototype<Collectable> {
public:
    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }
    engine::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;

protected:
    void OnClone() override {}
    void OnUnclone() override {}
};

}  // namespace TarvoTools::Menus::Utils
