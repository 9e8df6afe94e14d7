/*
 * Registers the in-game screen as a Menu without fields of its own.
 */
#include "menus/Game.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Menus::Game) { type.Base<TarvoTools::Menus::Menu>(); }
