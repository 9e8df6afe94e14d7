/*
 * Registers a light's content fields and keeps the enabled-lights list current, with `PrepareWake`
 * announcing a light that `OnEnable` adds and `OnDisable` removes.
 */
#include "engine/render/Light.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/EnabledList.h"

namespace engine {

void Light::OnEnable() { EnabledList<Light>::Add(this); }
void Light::PrepareWake() { EnabledList<Light>::Expect(); }
void Light::OnDisable() { EnabledList<Light>::Remove(this); }

}  // namespace engine

ENGINE_REGISTER_TYPE(engine::Light) {
    using engine::Light;
    using engine::LightType;
    type.Base<engine::Behaviour>();
    // Content gives this one by name, "Directional" or "Point", not by number.
    type.Enum("lightType", &Light::lightType, {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    type.Field("color", &Light::color);
    type.Field("intensity", &Light::intensity);
    type.Field("range", &Light::range);
}
