#pragma once
#include "brisk/helpers/Range.h"
#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace TarvoTools::Menus::Utils {

/// Scales a UI element uniformly so that it fits its parent in width, in height or in both, within
/// `scaleRange`; it refits whenever its own or its parent's rectangle changes.
class FitInParent : public engine::Behaviour {
public:
    bool FitInWidth() const { return fitInWidth; }
    bool FitInHeight() const { return fitInHeight; }

    /// Applies the fitting scale to the child now; nothing while either rectangle is empty or when
    /// it fits in neither direction.
    void UpdateChildScale();

    void Awake() override { FindRectangles(); }
    void OnTransformParentChanged() override { FindRectangles(); }
    void OnRectTransformDimensionsChange() override { UpdateChildScale(); }

    bool fitInWidth = true;
    bool fitInHeight = true;
    BriskKit::Range scaleRange{0.25f, engine::Mathf::Infinity};

private:
    void FindRectangles();

    engine::Ref<engine::RectTransform> parent;
    engine::Ref<engine::RectTransform> child;
};

}  // namespace TarvoTools::Menus::Utils
