#pragma once
#include <string>

#include "tarvo-tools/core/save/SaveData.h"

namespace TarvoTools::Core::Save {

/// A ready-made data object for designers: its file is set in the content (`saveConfig`) and its
/// buttons save, load and delete it.
class AssetSaveData : public SaveData<AssetSaveData> {
public:
    FileConfiguration saveConfig;
    /// When the designer last saved, as ISO-8601 text; nothing in the framework sets it.
    std::string lastSaveDate;
    float score = 0.0f;

    void SaveInEditor() { Save(); }
    void LoadInEditor() { Load(); }
    void DeleteFileInEditor() { DeleteFile(); }

protected:
    /// Uses the designer's `saveConfig` as the file configuration.
    void OnBeforeSave() override;
    void OnBeforeLoad() override;
    /// `score` back to 0.
    void ResetData() override;
};

}  // namespace TarvoTools::Core::Save
