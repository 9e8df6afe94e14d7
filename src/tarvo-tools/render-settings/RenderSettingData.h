#pragma once
#include <array>

#include "engine/content/Asset.h"
#include "tarvo-tools/render-settings/Environment.h"
#include "tarvo-tools/render-settings/Light.h"

namespace TarvoTools::RenderSettings {

/// A render-setting preset: the complete look of a level, the global environment and the main
/// light, kept as a settings asset (`resources/render/<Name>.asset.json`). Applying it changes
/// global state that lasts until another preset is applied; nothing is restored afterwards.
class RenderSettingData : public engine::Asset {
public:
    Environment environment;
    Light light;

    /// Applies every group, in order: the environment, then the light.
    void Apply() const;

private:
    std::array<const RenderSettingDataGroup*, 2> Groups() const { return {&environment, &light}; }
};

}  // namespace TarvoTools::RenderSettings
