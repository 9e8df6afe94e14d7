#pragma once
#include "engine/math/Color.h"
#include "tarvo-tools/menus/skins/SkinnableColor.h"
#include "tarvo-tools/menus/skins/SkinnableObjectTo.h"

namespace TarvoTools::Menus::Skins {

/// Gives a graphic (an image, a text: anything with a `color`) a skin colour.
template <class TGraphic>
class SkinnableColorToGraphicColor : public SkinnableObjectTo<SkinnableColor, engine::Color, TGraphic> {
protected:
    void OnSkinnableObjectChanged(engine::Color value) override {
        if (TGraphic* graphic = this->Target()) graphic->color = value;
    }
};

}  // namespace TarvoTools::Menus::Skins
