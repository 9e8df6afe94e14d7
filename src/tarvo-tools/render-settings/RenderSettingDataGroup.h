#pragma once

namespace TarvoTools::RenderSettings {

/// One part of a render-setting preset (the environment, the main light): applying the preset
/// applies each of its groups.
class RenderSettingDataGroup {
public:
    virtual ~RenderSettingDataGroup() = default;

    /// Puts the group's values into the scene's global state.
    virtual void Apply() const = 0;

protected:
    RenderSettingDataGroup() = default;
    RenderSettingDataGroup(const RenderSettingDataGroup&) = default;
    RenderSettingDataGroup& operator=(const RenderSettingDataGroup&) = default;
};

}  // namespace TarvoTools::RenderSettings
