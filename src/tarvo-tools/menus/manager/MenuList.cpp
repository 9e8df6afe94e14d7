/*
 * Registers the seven menu slots as fields; there is no `Base` call because `MenuList` is a plain
 * struct that `MenuManager` holds by value.
 */
#include "tarvo-tools/menus/manager/MenuList.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Menus::MenuList) {
    using TarvoTools::Menus::MenuList;
    type.Field("background", &MenuList::background);
    type.Field("game", &MenuList::game);
    type.Field("lifeBar", &MenuList::lifeBar);
    type.Field("lose", &MenuList::lose);
    type.Field("tapToStart", &MenuList::tapToStart);
    type.Field("tuto", &MenuList::tuto);
    type.Field("win", &MenuList::win);
}
