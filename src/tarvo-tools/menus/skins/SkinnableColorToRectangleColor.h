#pragma once
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/ui/Rectangle.h"
#include "tarvo-tools/menus/skins/SkinnableColor.h"
#include "tarvo-tools/menus/skins/SkinnableObjectTo.h"

namespace TarvoTools::Menus::Skins {

/// Gives one colour of a rectangle shape a skin colour, the way shapes store colours: 8 bits per
/// channel. The renderer reads the shape's colours every frame, so nothing needs rebuilding.
class SkinnableColorToRectangleColor : public SkinnableObjectTo<SkinnableColor, engine::Color, engine::Rectangle> {
protected:
    void OnSkinnableObjectChanged(engine::Color value) override {
        if (engine::Rectangle* shape = Target()) ColorOf(*shape) = engine::Color32::FromColor(value).ToColor();
    }
    /// The colour of `shape` this kind drives.
    virtual engine::Color& ColorOf(engine::Rectangle& shape) const = 0;
};

}  // namespace TarvoTools::Menus::Skins
