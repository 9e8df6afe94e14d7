#pragma once
#include "tarvo-tools/menus/skins/SkinnableColorToRectangleColor.h"

namespace TarvoTools::Menus::Skins {

/// Gives a rectangle shape a skin colour as its outline colour.
class SkinnableColorToRectangleOutlineColor final : public SkinnableColorToRectangleColor {
protected:
    engine::Color& ColorOf(engine::Rectangle& shape) const override { return shape.outlineColor; }
};

}  // namespace TarvoTools::Menus::Skins
