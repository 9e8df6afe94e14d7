#pragma once
#include "engine/ui/Image.h"
#include "tarvo-tools/menus/skins/SkinnableColorToGraphicColor.h"

namespace TarvoTools::Menus::Skins {

/// Colours an image with a skin colour.
class SkinnableColorToImageColor final : public SkinnableColorToGraphicColor<engine::Image> {};

}  // namespace TarvoTools::Menus::Skins
