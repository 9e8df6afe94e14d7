/*
 * Registers the shared colour asset with the type registry, so content can set its starting
 * `value`.
 */
#include "tarvo-tools/menus/skins/SkinnableColor.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableColor) {
    type.Base<engine::Asset>();
    type.Field("value", &TarvoTools::Menus::Skins::SkinnableColor::value);
}
