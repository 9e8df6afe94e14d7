#pragma once
#include <string>

#include "tarvo-tools/menus/skins/SkinnableObject.h"

namespace TarvoTools::Menus::Skins {

/// A shared skin sprite, named as images name theirs (`engine::Image::sprite`).
class SkinnableSprite final : public SkinnableObject<std::string> {};

}  // namespace TarvoTools::Menus::Skins
