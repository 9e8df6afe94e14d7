#pragma once
#include "tarvo-tools/menus/manager/Menu.h"

namespace Menus {

/// The in-game screen: empty, a place for the game's own overlay.
class Game : public TarvoTools::Menus::Menu {};

}  // namespace Menus
