// Field tables of the skin colour target kinds.
#include "engine/content/TypeRegistry.h"
#include "tarvo-tools/menus/skins/SkinnableColorToImageColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToRectangleFillColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToRectangleOutlineColor.h"
#include "tarvo-tools/menus/skins/SkinnableColorToTextColor.h"
#include "tarvo-tools/menus/skins/SkinnableObjectToFields.h"

// `toObject` has a different type in each kind, so the shared helper is instantiated once per
// concrete kind; here the target is an `engine::Image`.
ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableColorToImageColor) {
    TarvoTools::Menus::Skins::DescribeSkinnableObjectTo(type);
}
ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableColorToRectangleFillColor) {
    TarvoTools::Menus::Skins::DescribeSkinnableObjectTo(type);
}
// The outline kind is set apart by the colour its `ColorOf` override returns, not by its fields,
// so this table has the same two entries as the others.
ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableColorToRectangleOutlineColor) {
    TarvoTools::Menus::Skins::DescribeSkinnableObjectTo(type);
}
ENGINE_REGISTER_TYPE(TarvoTools::Menus::Skins::SkinnableColorToTextColor) {
    TarvoTools::Menus::Skins::DescribeSkinnableObjectTo(type);
}
