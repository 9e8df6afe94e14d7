#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/content/Asset.h"
#include "tarvo-tools/core/save/FileConfiguration.h"
#include "tarvo-tools/core/save/SaveManager.h"

namespace TarvoTools::Core::Save {

/// Base of a persisted data object `T` (the derived type itself): one JSON file per object, named by
/// its `saveFileConfig`. The persisted fields are those `T` registers in its field table; declare
/// private ones from a public static describer the registration calls:
///
///     class PlayerProgress : public SaveData<PlayerProgress> {
///     public:
///         static void DescribeSaved(engine::TypeBuilder<PlayerProgress>& type) { type.Field("level", &PlayerProgress::level); }
///     private:
///         int level = 0;
///     };
///     ENGINE_REGISTER_TYPE(Saves::PlayerProgress) { Saves::PlayerProgress::DescribeSaved(type); }
///
/// Nothing is read or written implicitly: `Load` and `Save` happen when the owner calls them.
template <class T>
class SaveData : public engine::Asset {
public:
    static constexpr const char* defaultSaveExtension = "save";
    static constexpr const char* defaultSaveSubFolder = "";

    /// A new in-memory object for the file `saveName`.save in the persistent data folder. Touches no
    /// disk: the object keeps `T`'s constructor values until `Load`.
    static std::unique_ptr<T> Create(const std::string& saveName) {
        return Create(FileConfiguration(DirectoryMode::RelativeToPersistentDataPath, defaultSaveSubFolder, saveName,
                                        defaultSaveExtension));
    }
    /// A new in-memory object with the default file configuration.
    static std::unique_ptr<T> Create() { return Create(FileConfiguration()); }
    /// A new in-memory object saved under `config`.
    static std::unique_ptr<T> Create(FileConfiguration config) {
        auto data = std::make_unique<T>();
        data->saveFileConfig() = std::move(config);
        return data;
    }
    /// A new in-memory object with this one's persisted fields and file configuration.
    std::unique_ptr<T> Duplicate() const {
        auto copy = Create(saveFileConfig_);
        const engine::TypeInfo& type = FieldJson::TableOf(typeid(T));
        FieldJson::Overwrite(type, copy.get(), FieldJson::Write(type, static_cast<const T*>(this)));
        return copy;
    }

    /// Where this object is saved; not itself persisted.
    FileConfiguration& saveFileConfig() { return saveFileConfig_; }
    const FileConfiguration& saveFileConfig() const { return saveFileConfig_; }

    /// `OnBeforeSave`, the JSON write handed to the file writer (replacing the file), `OnAfterSave`.
    /// False when nothing was handed over (see `SerializationManager::SaveToJson`).
    bool Save() {
        OnBeforeSave();
        const bool saved = SaveManager<T>::Save(self(), filePath_.Of(saveFileConfig_),
                                                SerializationManager::ExistingFileResolveMode::Replace);
        OnAfterSave();
        return saved;
    }
    /// `OnBeforeLoad`, the overwrite from the file (`ResetData` when it gives false), `OnAfterLoad`;
    /// true when the file was read. Readies the later saves of the file as well.
    bool Load() {
        OnBeforeLoad();
        const std::string& path = filePath_.Of(saveFileConfig_);
        const bool loaded = SaveManager<T>::LoadTo(self(), path);
        SerializationManager::PrepareSave(self(), path);
        if (!loaded) ResetData();
        OnAfterLoad();
        return loaded;
    }
    /// Deletes the file, if there is one.
    void DeleteFile() { SaveManager<T>::DeleteSaveFile(filePath_.Of(saveFileConfig_)); }

protected:
    SaveData() = default;

    /// Hooks around the save calls, in this order; all do nothing here.
    virtual void ResetData() {}
    virtual void OnBeforeSave() {}
    virtual void OnAfterSave() {}
    virtual void OnBeforeLoad() {}
    virtual void OnAfterLoad() {}

private:
    T& self() { return static_cast<T&>(*this); }

    FileConfiguration saveFileConfig_;
    KeptFilePath filePath_;
};

}  // namespace TarvoTools::Core::Save
