#pragma once
#include "tarvo-tools/menus/manager/MenuList.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace Levels {

/// The game's menus, as the menu manager lists them (slots may be empty).
inline const TarvoTools::Menus::MenuList& GameMenus() { return TarvoTools::Menus::MenuManager::Instance()->MenuList(); }

/// Shows `menu` (no transition, auto-block on) when the content has it.
inline void ShowMenu(TarvoTools::Menus::Menu* menu) {
    if (menu) menu->Show();
}
/// Hides `menu` (no transition, auto-block on) when the content has it.
inline void HideMenu(TarvoTools::Menus::Menu* menu) {
    if (menu) menu->Hide();
}

}  // namespace Levels
