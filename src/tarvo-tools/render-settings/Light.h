#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "tarvo-tools/render-settings/RenderSettingDataGroup.h"

namespace TarvoTools::RenderSettings {

/// The main-light part of a preset: how the scene's managed light (`Levels::RenderSettings::
/// ManagedLight`) is turned, tinted and how bright it shines.
class Light : public RenderSettingDataGroup {
public:
    /// Euler angles in degrees of the light's rotation.
    engine::Vector3 orientation{50.0f, -120.0f, 0.0f};
    engine::Color color = engine::Color::white();
    float intensity = 1.0f;

    /// Turns, tints and dims the managed light; does nothing when the scenes have no managed light
    /// with a light assigned.
    void Apply() const override;
};

}  // namespace TarvoTools::RenderSettings
