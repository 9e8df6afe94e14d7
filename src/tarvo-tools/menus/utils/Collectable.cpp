/*
 * Registers the pooled flying element with the content type registry, so content can fill its two
 * references by name.
 */
#include "tarvo-tools/menus/utils/Collectable.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Utils::Collectable) {
    using Collectable = TarvoTools::Menus::Utils::Collectable;
    type.Base<engine::Behaviour>();
    type.Field("rectTransform", &Collectable::rectTransform);
    type.Field("canvasGroup", &Collectable::canvasGroup);
}
