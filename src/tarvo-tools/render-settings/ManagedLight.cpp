/*
 * Registers the light reference under its field name, with engine::Behaviour as base.
 */
#include "tarvo-tools/render-settings/ManagedLight.h"

#include "engine/content/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Levels::RenderSettings::ManagedLight) {
    type.Base<engine::Behaviour>();
    type.Field("light", &Levels::RenderSettings::ManagedLight::light);
}
