/*
 * Describes the two saved switches in one place; registration calls the same function, so a new
 * field is added only there.
 */
#include "saves/PlayerSetting.h"

#include "engine/content/TypeRegistry.h"

namespace Saves {

void PlayerSetting::DescribeSaved(engine::TypeBuilder<PlayerSetting>& type) {
    type.Field("soundEnabled", &PlayerSetting::soundEnabled);
    type.Field("vibratorEnabled", &PlayerSetting::vibratorEnabled);
}

}  // namespace Saves

ENGINE_REGISTER_TYPE(Saves::PlayerSetting) { Saves::PlayerSetting::DescribeSaved(type); }
