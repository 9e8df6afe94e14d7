/*
 * Registers the two references of a menu's animated part, so content can fill them.
 */
#include "tarvo-tools/menus/manager/Body.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TarvoTools::Menus::Body) {
    using TarvoTools::Menus::Body;
    type.Base<engine::Behaviour>();
    type.Field("rectTransform", &Body::rectTransform);
    type.Field("canvasGroup", &Body::canvasGroup);
}
