/*
 * Registers the shared sprite asset with the type registry; its `value` is a sprite name, not an
 * image.
 */
#include "tarvo-tools/menus/skins/SkinnableSprite.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableSprite) {
    type.Base<engine::Asset>();
    type.Field("value", &TarvoTools::Menus::Skins::SkinnableSprite::value);
}
