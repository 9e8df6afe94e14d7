#pragma once
#include "engine/ui/Text.h"
#include "tarvo-tools/menus/skins/SkinnableColorToGraphicColor.h"

namespace TarvoTools::Menus::Skins {

/// Colours a text with a skin colour.
class SkinnableColorToTextColor final : public SkinnableColorToGraphicColor<engine::Text> {};

}  // namespace TarvoTools::Menus::Skins
