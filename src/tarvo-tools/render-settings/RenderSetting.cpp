/*
 * Applies the assigned preset, either from Start when the switch is on or through a direct call to
 * Apply.
 */
#include "tarvo-tools/render-settings/RenderSetting.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::RenderSettings {

void RenderSetting::Apply() const {
    // An unset preset is skipped silently, leaving the settings in force untouched.
    if (renderSettingsData) renderSettingsData->Apply();
}

void RenderSetting::Start() {
    if (applyAtStart) Apply();
}

}  // namespace TarvoTools::RenderSettings

ENGINE_REGISTER_TYPE(TarvoTools::RenderSettings::RenderSetting) {
    type.Base<engine::Behaviour>();
    type.Field("applyAtStart", &TarvoTools::RenderSettings::RenderSetting::applyAtStart);
    type.Field("renderSettingsData", &TarvoTools::RenderSettings::RenderSetting::renderSettingsData);
}
