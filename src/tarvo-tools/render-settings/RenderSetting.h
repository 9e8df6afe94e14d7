#pragma once
#include "engine/core/Behaviour.h"
#include "tarvo-tools/render-settings/RenderSettingData.h"

namespace TarvoTools::RenderSettings {

/// Gives a scene its look: applies its preset when the scene starts, so each level scene can carry
/// its own. Of two scenes with one, the one started last wins.
class RenderSetting : public engine::Behaviour {
public:
    /// Apply the preset at `Start`; off, nothing changes until `Apply()` is called.
    bool applyAtStart = true;
    /// The preset; without one the component does nothing.
    const RenderSettingData* renderSettingsData = nullptr;

    /// Applies the preset, if one is set.
    void Apply() const;

    void Start() override;
};

}  // namespace TarvoTools::RenderSettings
