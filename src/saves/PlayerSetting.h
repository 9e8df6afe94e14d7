#pragma once
#include "engine/content/TypeBuilder.h"
#include "tarvo-tools/core/save/SaveData.h"

namespace Saves {

/// The player's sound and vibration switches, saved as "DefaultPlayerSetting.save". Loaded with the
/// game; nothing here saves: the owner calls `Save()`.
class PlayerSetting : public TarvoTools::Core::Save::SaveData<PlayerSetting> {
public:
    /// The persisted field table (`soundEnabled`, `vibratorEnabled`, in that order).
    static void DescribeSaved(engine::TypeBuilder<PlayerSetting>& type);

    bool SoundEnabled() const { return soundEnabled; }
    bool VibratorEnabled() const { return vibratorEnabled; }
    void SetSoundEnabled(bool value) { soundEnabled = value; }
    void SetVibratorEnabled(bool value) { vibratorEnabled = value; }
    void SwitchSoundEnabled() { soundEnabled = !soundEnabled; }
    void SwitchVibratorEnabled() { vibratorEnabled = !vibratorEnabled; }

private:
    bool soundEnabled = true;
    bool vibratorEnabled = true;
};

}  // namespace Saves
