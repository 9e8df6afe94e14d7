#pragma once
#include "engine/math/Color.h"
#include "tarvo-tools/menus/skins/SkinnableObject.h"

namespace TarvoTools::Menus::Skins {

/// A shared skin colour.
class SkinnableColor final : public SkinnableObject<engine::Color> {};

}  // namespace TarvoTools::Menus::Skins
