/*
 * Copies the designer's saveConfig into the base's file configuration in the hooks that run before
 * a save or load, so the path built next follows it.
 */
#include "tarvo-tools/core/save/AssetSaveData.h"

#include "engine/content/TypeRegistry.h"

namespace TarvoTools::Core::Save {

void AssetSaveData::OnBeforeSave() {
    SaveData::OnBeforeSave();
    saveFileConfig() = saveConfig;
}

void AssetSaveData::OnBeforeLoad() {
    SaveData::OnBeforeLoad();
    saveFileConfig() = saveConfig;
}

void AssetSaveData::ResetData() {
    SaveData::ResetData();
    // Runs when a load gives false; saveConfig and lastSaveDate keep their values.
    score = 0.0f;
}

}  // namespace TarvoTools::Core::Save

ENGINE_REGISTER_TYPE(TarvoTools::Core::Save::AssetSaveData) {
    using TarvoTools::Core::Save::AssetSaveData;
    type.Field("saveConfig", &AssetSaveData::saveConfig);
    type.Field("lastSaveDate", &AssetSaveData::lastSaveDate);
    type.Field("score", &AssetSaveData::score);
}
