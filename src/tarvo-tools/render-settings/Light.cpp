#include "tarvo-tools/render-settings/Light.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "tarvo-tools/render-settings/ManagedLight.h"

namespace TarvoTools::RenderSettings {

void Light::Apply() const {
    // The live instance only: a preset must not conjure an empty manager into a scene without one.
    const Levels::RenderSettings::ManagedLight* managed = Levels::RenderSettings::ManagedLight::LiveInstance();
    engine::Light* light = managed ? managed->Light() : nullptr;
    if (!light) return;
    light->transform().SetRotation(engine::Quaternion::Euler(orientation));
    light->color = color;
    light->intensity = intensity;
}

}  // namespace TarvoTools::RenderSettings

ENGINE_REGISTER_TYPE(TarvoTools::RenderSettings::Light) {
    type.Field("orientation", &TarvoTools::RenderSettings::Light::orientation);
    type.Field("color", &TarvoTools::RenderSettings::Light::color);
    type.Field("intensity", &TarvoTools::RenderSettings::Light::intensity);
}
