/*
 * Switches a page and its selector button in opposite directions, so the current tab cannot be
 * clicked again; either reference may be empty.
 */
#include "tarvo-tools/menus/foundations/Tab.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Menus {

void Tab::Set(bool shown) const {
    if (engine::SceneObject* page = tabObject.Get()) page->SetActive(shown);
    if (engine::Button* selector = button.Get()) selector->interactable = !shown;
}

}  // namespace TarvoTools::Menus

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Tab) {
    using TarvoTools::Menus::Tab;
    type.Field("button", &Tab::button);
    type.Field("tabObject", &Tab::tabObject);
}
