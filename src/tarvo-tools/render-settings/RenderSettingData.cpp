/*
 * Applies a preset by calling the virtual Apply of its groups in turn.
 */
#include "tarvo-tools/render-settings/RenderSettingData.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::RenderSettings {

void RenderSettingData::Apply() const {
    // A new group takes effect only once Groups() lists it too; registering its field is not
    // enough.
    for (const RenderSettingDataGroup* group : Groups()) group->Apply();
}

}  // namespace TarvoTools::RenderSettings

ENGINE_REGISTER_TYPE(TarvoTools::RenderSettings::RenderSettingData) {
    type.Base<engine::Asset>();
    type.Field("environment", &TarvoTools::RenderSettings::RenderSettingData::environment);
    type.Field("light", &TarvoTools::RenderSettings::RenderSettingData::light);
}
