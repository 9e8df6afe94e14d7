/*
 * Hides the tutorial menu on a touch, reaching it through the menu manager's list; without a
 * manager the touch does nothing. Listening stops at hide start, so touches during the hide are
 * ignored.
 */
#include "menus/Tuto.h"

#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/menus/manager/MenuManager.h"

namespace Menus {

void Tuto::OnShowStart() {
    Menu::OnShowStart();
    touchDown.Subscribe([this] { OnTouchDown(); });
}

void Tuto::OnHideStart() {
    Menu::OnHideStart();
    touchDown.Unsubscribe();
}

void Tuto::OnTouchDown() {
    TarvoTools::Menus::MenuManager* manager = TarvoTools::Menus::MenuManager::Instance();
    if (Menu* tuto = manager ? manager->MenuList().Tuto() : nullptr) tuto->Hide({}, nullptr, true);
}

}  // namespace Menus

ENGINE_REGISTER_TYPE(Menus::Tuto) { type.Base<TarvoTools::Menus::Menu>(); }
